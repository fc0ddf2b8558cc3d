/*
 * Holds a stop request and its reason in a single atomic int, so the two can never be seen apart.
 */
#include "common/StopToken.h"

namespace vesk {

void StopToken::requestSignal(int number) noexcept {
    // Zero would read as no request and a negative number as a window's.
    if (number <= 0) return;  // not a signal's number
    int seen = state_.load();
    // Replaces nothing or a window's request (< 0); a failed exchange reloads seen.
    while (seen <= 0 && !state_.compare_exchange_weak(seen, number)) {
    }
}

void StopToken::request(StopReason reason) noexcept {
    int none = 0;
    state_.compare_exchange_strong(none, reason == StopReason::CloseQuestion ? kClose : kButton);
}

bool StopToken::requested() const noexcept { return state_.load() != 0; }

StopReason StopToken::reason() const noexcept {
    const int s = state_.load();
    // Without a request this yields StopButton, so ask requested() first.
    return s > 0 ? StopReason::Signal : s == kClose ? StopReason::CloseQuestion : StopReason::StopButton;
}

int StopToken::signal() const noexcept {
    const int s = state_.load();
    return s > 0 ? s : 0;
}

void StopToken::throwIfRequested() const {
    // One load supplies both reason and number, so a signal replacing a window's request meanwhile
    // cannot mix the two.
    const int s = state_.load();
    if (s == 0) return;
    throw StoppedError(s > 0 ? StopReason::Signal : s == kClose ? StopReason::CloseQuestion : StopReason::StopButton,
                       s > 0 ? s : 0);
}

void StopToken::reset() noexcept {
    int seen = state_.load();
    // Only a window's request (< 0) is forgotten; a signal arriving meanwhile stays.
    while (seen < 0 && !state_.compare_exchange_weak(seen, 0)) {
    }
}

const StopToken& StopToken::never() {
    // Being const, it offers callers no request call, so sharing it between runs is harmless.
    static const StopToken token;
    return token;
}

StoppedError::StoppedError(StopReason reason, int signal)
    : VeskError("中止しました"), reason_(reason), signal_(signal) {}

} // namespace vesk
