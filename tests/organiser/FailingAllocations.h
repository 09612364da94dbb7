// Memory a test makes impossible to have: while a FailingAllocations lives, this test program's
// operator new throws std::bad_alloc, on the thread that made it, for every request of at least
// the size given, as a process near the end of its memory meets it with its larger requests.
#pragma once

#include <cstddef>

namespace testing_support {

class FailingAllocations {
public:
    explicit FailingAllocations(std::size_t fromBytes);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

} // namespace testing_support
