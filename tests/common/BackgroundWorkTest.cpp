// Work on a worker thread while the run's thread keeps the status sink and pumps it.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "common/BackgroundWork.h"
#include "common/Disk.h"
#include "common/errors.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

// Records the threads its calls came from.
struct ThreadCheckingStatus : test::RecordingStatus {
    std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> pumped{0};
    bool elsewhere = false;
    void eventPump() override {
        elsewhere |= std::this_thread::get_id() != caller;
        RecordingStatus::eventPump();
        ++pumped;
    }
};

TEST(BackgroundWork, TheWorkRunsElsewhereWhileTheCallerPumps) {
    ThreadCheckingStatus status;
    BackgroundWork work(StopToken::never());
    std::thread::id worker;
    int shown = 0;
    // The work ends only after the caller pumped three times: it is not the caller's thread.
    work.run(
        status,
        [&] {
            worker = std::this_thread::get_id();
            while (status.pumped < 3) std::this_thread::yield();
        },
        [&] { ++shown; });
    EXPECT_NE(worker, status.caller);
    EXPECT_FALSE(status.elsewhere) << "the sink was called from the worker";
    EXPECT_GE(status.pumps, 4);  // three while it ran, one after
    EXPECT_EQ(shown, status.pumps) << "shown before every pump";
}

TEST(BackgroundWork, AnErrorOfTheWorkIsThrownOnTheCallersThread) {
    test::RecordingStatus status;
    BackgroundWork work(StopToken::never());
    EXPECT_THROW(work.run(status, [] { throw FileIoError("ファイルに書き込めません", "x"); }), FileIoError);
    // A stop the work finds (its poll, or the run's disk at a file boundary) too.
    StopToken stop;
    stop.request(StopReason::StopButton);
    BackgroundWork stopped(stop);
    StoppingDisk disk(realDisk(), stop);
    try {
        stopped.run(status, [&] {
            disk.fileBoundary();
            ADD_FAILURE() << "the run's disk did not stop the worker at a file boundary";
        });
        ADD_FAILURE() << "not stopped";
    } catch (const StoppedError& e) {
        EXPECT_EQ(e.reason(), StopReason::StopButton);
    }
}

// A pump that stops the run (as "中止" does): the worker stops at its next poll, and the run
// ends with the pump's stop once the worker ended.
struct StoppingStatus : test::RecordingStatus {
    StopToken& stop;
    explicit StoppingStatus(StopToken& s) : stop(s) {}
    void eventPump() override {
        RecordingStatus::eventPump();
        stop.request(StopReason::StopButton);
        stop.throwIfRequested();
    }
};

TEST(BackgroundWork, AStopAtThePumpEndsTheWorkAtItsNextPoll) {
    StopToken stop;
    StoppingStatus status(stop);
    BackgroundWork work(stop);
    std::atomic<bool> workEnded{false};
    bool stoppedAtPoll = false;
    EXPECT_THROW(work.run(status,
                          [&] {
                              try {
                                  while (true) {
                                      work.poll();
                                      std::this_thread::yield();
                                  }
                              } catch (const StoppedError&) {
                                  stoppedAtPoll = true;
                              }
                              workEnded = true;
                          }),
                 StoppedError);
    EXPECT_TRUE(workEnded) << "run returned before its worker ended";
    EXPECT_TRUE(stoppedAtPoll);
    EXPECT_EQ(status.pumps, 1);
}

// Any other error of a pump: the worker is told to give up too, and awaited.
struct FailingStatus : test::RecordingStatus {
    void eventPump() override { throw std::runtime_error("the window went"); }
};

TEST(BackgroundWork, AnyErrorAtThePumpMakesTheWorkerGiveUp) {
    FailingStatus status;
    BackgroundWork work(StopToken::never());
    bool gaveUp = false;
    EXPECT_THROW(work.run(status,
                          [&] {
                              try {
                                  while (true) work.poll();
                              } catch (const StoppedError&) {
                                  gaveUp = true;
                              }
                          }),
                 std::runtime_error);
    EXPECT_TRUE(gaveUp);
}

} // namespace
} // namespace vesk
