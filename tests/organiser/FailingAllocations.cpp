// This test program's operator new, which fails where a FailingAllocations asks it to.
#include "tests/organiser/FailingAllocations.h"

#include <cstdlib>
#include <new>

namespace {

// Requests of at least this size fail; none while it is 0.
thread_local std::size_t failingFrom = 0;

} // namespace

namespace testing_support {

FailingAllocations::FailingAllocations(std::size_t fromBytes) {
    failingFrom = fromBytes;
}

FailingAllocations::~FailingAllocations() {
    failingFrom = 0;
}

} // namespace testing_support

// The array, nothrow and sized forms come here through the library's own; memory goes back
// through its operator delete, which frees what malloc gave.
void* operator new(std::size_t size) {
    if (failingFrom != 0 && size >= failingFrom)
        throw std::bad_alloc();
    if (void* memory = std::malloc(size != 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}
