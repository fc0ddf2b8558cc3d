#pragma once
// A request to stop a running job, carrying its reason: vesk's "中止" button, a Yes to the
// question that closing the window during a run asks, or a stop signal with its number.
// The front end owns one token and hands it to its runs (vesk: the frame, one for all its
// runs; vesk-cli: one for the process, set by its signal handlers). A run hands it down: the
// status sink it gives its jobs polls it at every event pump (common/StopPollingStatus.h),
// and the disk it gives its jobs and its copy (StoppingDisk, common/Disk.h) polls it at every
// file boundary. A poll that finds it set throws StoppedError. vesk's signal handlers
// set the frame's token too, so a run busy between two pumps sees a signal.
#include <atomic>
#include <string>

#include "common/errors.h"

namespace vesk {

enum class StopReason {
    StopButton,     // vesk's "中止"
    CloseQuestion,  // vesk's window closed during a run, and the question answered Yes
    Signal,         // SIGINT, SIGTERM, SIGHUP (Ctrl-C, Ctrl-Break, the console closed)
};

class StopToken {
public:
    StopToken() = default;
    StopToken(const StopToken&) = delete;
    StopToken& operator=(const StopToken&) = delete;

    // Both are async-signal-safe (one lock-free atomic, no allocation). The first request
    // wins, except that a signal replaces a window's request ("中止" or the close question):
    // the program is then to end with the signal's status. A later request changes nothing.
    void requestSignal(int number) noexcept;
    void request(StopReason reason) noexcept;  // StopButton or CloseQuestion

    bool requested() const noexcept;
    // The reason of the request (meaningful once requested()).
    StopReason reason() const noexcept;
    // The signal's number when a signal asked for the stop, else 0.
    int signal() const noexcept;
    // Throws StoppedError with the reason when a stop was requested.
    void throwIfRequested() const;
    // Forgets a window's request: the window starts each run with a token no one has set
    // yet. A signal's stays, so a signal that arrives between two runs stops the next one.
    void reset() noexcept;

    // A token no one can set, for runs that no one stops (tests, benchmarks, fuzzing).
    static const StopToken& never();

private:
    // 0 none; a signal's number (> 0); kButton or kClose.
    static constexpr int kButton = -1;
    static constexpr int kClose = -2;
    std::atomic<int> state_{0};
    static_assert(std::atomic<int>::is_always_lock_free, "a signal handler sets the token");
};

// The job was stopped by the token: passed on by the runs, not a failure. A stop for the
// close question is the one the runs turn into Cancelled themselves (the program is ending:
// nothing more is shown); the front ends say the others.
class StoppedError : public VeskError {
public:
    StoppedError(StopReason reason, int signal);
    StopReason reason() const { return reason_; }
    // The signal's number (0 unless reason() is Signal): vesk-cli exits with 128 + it.
    int signal() const { return signal_; }
    // Said to the user when the stop left something incomplete (the card's tree).
    std::string note;

private:
    StopReason reason_;
    int signal_;
};

} // namespace vesk
