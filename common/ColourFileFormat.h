#pragma once
// pellaro's colour file in the card's VESK_DS/SYSTEM: its name and its size (54 bytes: six
// colour bytes for each of the nine check colours). The conversion never writes it; the
// card check checks its size.
#include <cstddef>
#include <string_view>

namespace vesk {

inline constexpr std::string_view kColourFileName = "vesk_chk.col";
inline constexpr std::size_t kColourFileSize = 54;

} // namespace vesk
