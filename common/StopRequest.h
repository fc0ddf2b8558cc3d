#pragma once
// A request to stop the running job, one for the process: made by vesk-cli's signal handlers
// (with the signal's number) or by vesk's window (its "中止" button and its close question,
// with -1). The job notices it at the next file boundary (before it starts writing the next
// file) or event pump and ends with StoppedError.
#include "common/errors.h"

namespace vesk {

// Async-signal-safe: records the number (the first one wins).
void requestStop(int signal) noexcept;
// The number that asked for the stop (-1: vesk's window), 0 when none.
int stopSignal() noexcept;
// Forgets a request (tests).
void clearStopRequest() noexcept;
// Throws StoppedError when a stop was requested.
void throwIfStopRequested();

// The job was stopped by the request. Passed on like a cancellation; not a failure.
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
