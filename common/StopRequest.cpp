/*
 * Keeps one process-wide number that requestStop sets and throwIfStopRequested turns into an
 * exception.
 */
#include "common/StopRequest.h"

#include <atomic>

namespace vesk {

namespace {
std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");
} // namespace

void requestStop(int signal) noexcept {
    int none = 0;
    // Swaps only while the value is 0, so 15 arriving after 2 changes nothing.
    requested.compare_exchange_strong(none, signal);
}

int stopSignal() noexcept { return requested.load(); }

void clearStopRequest() noexcept { requested.store(0); }

void throwIfStopRequested() {
    if (const int s = stopSignal()) throw StoppedError(s);
}

StoppedError::StoppedError(int signal) : signal_(signal) {}

} // namespace vesk
