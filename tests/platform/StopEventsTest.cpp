// The stop requests of a program with an event loop, on both systems: a request reaches the
// handler at once and waits in the stop pipe for the loop. 15 is SIGTERM on Linux and the end
// of the session on Windows; the program's place and whether a folder can be written.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/ProgramPlace.h"
#include "platform/StopEvents.h"
#include "tests/support/TestSupport.h"

using namespace vesk;

namespace {

std::atomic<int> handledNumber{0};
std::atomic<int> handledCount{0};

} // namespace

TEST(StopEvents, ARequestReachesTheHandlerAndWaitsInThePipe) {
    const int readEnd = platform::installStopPipe(
        [](int number) noexcept {
            handledNumber = number;
            ++handledCount;
        },
        []() noexcept { return 0; });
    ASSERT_GE(readEnd, 0);
    EXPECT_EQ(platform::takeStopFromPipe(readEnd), 0) << "a request before any was made";
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        platform::raiseStop(15);
        EXPECT_EQ(handledCount.load(), round) << "the handler runs before raiseStop returns";
        EXPECT_EQ(handledNumber.load(), 15);
        EXPECT_EQ(platform::takeStopFromPipe(readEnd), 15);
        EXPECT_EQ(platform::takeStopFromPipe(readEnd), 0) << "one request, one number";
    }
    // A later call keeps the same pipe.
    EXPECT_EQ(platform::installStopPipe([](int) noexcept {}, []() noexcept { return 0; }), readEnd);
}

TEST(ProgramPlace, AFolderOfOurOwnIsWritableAMissingOneIsNot) {
    test::TempDir dir;
    EXPECT_TRUE(platform::folderWritable(dir.path()));
    EXPECT_FALSE(platform::folderWritable(dir / "missing"));
    EXPECT_TRUE(fs::is_empty(dir.path())) << "the probe was left behind";
    EXPECT_TRUE(fs::is_directory(platform::executableFolder()));
}
