// A termination signal quits the event loop without disturbing the code it interrupts.
#include "platform/TerminationSignals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

// The handler's write fails once its pipe is full: the interrupted code must still find its
// own errno afterwards.
TEST(TerminationSignals, TheHandlerLeavesErrnoAsItFoundIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::QuitOnTerminationSignals();
            // No event loop empties the pipe, so it is full long before the last of these.
            for (int n = 0; n < 20000; ++n)
                std::raise(SIGTERM);
            errno = EDOM;
            std::raise(SIGTERM);
            std::_Exit(errno == EDOM ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
