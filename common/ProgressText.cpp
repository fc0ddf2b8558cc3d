#include "common/ProgressText.h"

#include "common/TreeCopy.h"

namespace vesk {

std::optional<std::chrono::seconds> timeLeft(std::uintmax_t done, std::uintmax_t total,
                                             std::chrono::milliseconds elapsed) {
    if (elapsed < kTimeLeftAfter || done == 0 || done >= total) return std::nullopt;
    // left / done = t / elapsed, in milliseconds rounded up to whole seconds. Long double
    // keeps the product of a large card and a long copy from overflowing.
    const long double ms = static_cast<long double>(total - done) * static_cast<long double>(elapsed.count()) /
                           static_cast<long double>(done);
    const auto whole = static_cast<long long>(ms);
    const long long ceilMs = whole + (static_cast<long double>(whole) < ms ? 1 : 0);
    return std::chrono::seconds((ceilMs + 999) / 1000);
}

std::string copyProgressText(std::uintmax_t done, std::uintmax_t total, std::chrono::milliseconds elapsed) {
    std::string text = megabytes(done, Rounding::Down) + " MB / " + megabytes(total, Rounding::Down) + " MB";
    if (const auto left = timeLeft(done, total, elapsed))
        text += "、残り 約 " + std::to_string(left->count()) + " 秒";
    return text;
}

} // namespace vesk
