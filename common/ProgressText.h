#pragma once
// The texts the bar shows during the copy to the card: the bytes the card keeps of the bytes
// to write and, once the copy has run a while, the time left at its rate so far; and the
// text of a re-run's comparison of the card with the work tree.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vesk {

// The time left is told only after the copy has run this long: its first seconds say little
// of the card's rate.
inline constexpr std::chrono::seconds kTimeLeftAfter{2};

// Seconds left at the rate so far (done bytes in elapsed), rounded up; none before
// kTimeLeftAfter, before the first byte and once everything is done.
std::optional<std::chrono::seconds> timeLeft(std::uintmax_t done, std::uintmax_t total,
                                             std::chrono::milliseconds elapsed);

// "12.5 MB / 64.0 MB", and with the time left "12.5 MB / 64.0 MB、残り 約 18 秒". Both counts are
// rounded down, so the bar never shows more than the card keeps and ends on equal counts.
std::string copyProgressText(std::uintmax_t done, std::uintmax_t total, std::chrono::milliseconds elapsed);

// The bar's text while a re-run compares the card with the work tree.
inline constexpr const char* kComparingText = "カードの内容と比べています";

} // namespace vesk
