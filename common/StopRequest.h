#pragma once
// A request to stop the running job, made from a signal handler: the job notices it at the
// next file boundary (before it starts writing the next file) and ends with StoppedError.
#include "common/errors.h"

namespace vesk {

// Async-signal-safe: records the signal number (the first one wins).
void requestStop(int signal) noexcept;
// The signal that asked for the stop, 0 when none.
int stopSignal() noexcept;
// Forgets a request (tests).
void clearStopRequest() noexcept;
// Throws StoppedError when a stop was requested.
void throwIfStopRequested();

// The job was stopped by a signal. Passed on like a cancellation; not a failure.
class StoppedError : public CancelledError {
public:
    explicit StoppedError(int signal);
    int signal() const { return signal_; }
    // Said to the user when the stop left something incomplete (the card's tree).
    std::string note;

private:
    int signal_;
};

} // namespace vesk
