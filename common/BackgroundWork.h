#pragma once
// Work that blocks on a slow device (the copy to the card: its writes, syncs and read-back,
// and a re-run's comparison of the card with the work tree) runs on a thread of its own,
// while the run's thread keeps the status sink: it is called from the run's thread only,
// which shows the work's progress and pumps the sink at least every kPumpInterval, so the
// window answers and a stop is seen while a sync waits for the card.
#include <chrono>
#include <functional>

#include "common/StopToken.h"
#include "common/status.h"

namespace vesk {

class BackgroundWork {
public:
    static constexpr std::chrono::milliseconds kPumpInterval{20};

    // stop: the run's token, which the work polls (poll()); the disk the work writes through
    // is the run's (a StoppingDisk), which stops at its file boundaries on the worker too.
    explicit BackgroundWork(const StopToken& stop);
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Runs work on a worker thread and returns when it ended. Meanwhile, on the calling
    // thread, shown (when given) and then status.eventPump() are called every kPumpInterval,
    // and once more each after the work ended. An error of the work is thrown here. A pump
    // that throws (StoppedError once the token is set) makes the worker stop at its next
    // poll; it is awaited, and then the pump's error goes on.
    void run(StatusSink& status, const std::function<void()>& work, const std::function<void()>& shown = {});

    // For the work, between its pieces: throws StoppedError once the run's token is set or
    // the calling thread gave up waiting.
    void poll() const;

private:
    const StopToken& stop_;
    StopToken abandoned_;  // set when a pump threw: the caller no longer waits
};

} // namespace vesk
