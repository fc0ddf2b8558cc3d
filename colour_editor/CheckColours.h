#pragma once
// The nine check colours of the handheld: each a back colour and a text colour.
// A colour value holds red in its lowest byte, green in the middle byte and blue in the
// highest byte. Every stored colour passes through the mask, which keeps the five high bits
// of each channel: exactly what the handheld's 15-bit display can show.
#include <array>
#include <cstdint>

namespace pellaro {

using ColourValue = std::uint32_t;

inline constexpr ColourValue kColourMask = 0xF8F8F8;
inline constexpr int kCheckColourCount = 9;

constexpr ColourValue masked(ColourValue c) { return c & kColourMask; }

constexpr std::uint8_t redOf(ColourValue c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t greenOf(ColourValue c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t blueOf(ColourValue c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }
constexpr ColourValue colourOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return ColourValue(red) | (ColourValue(green) << 8) | (ColourValue(blue) << 16);
}

struct CheckColour {
    ColourValue back = 0;
    ColourValue text = 0;
    friend bool operator==(const CheckColour&, const CheckColour&) = default;
};

// Index 0 holds colour 1.
using CheckColourSet = std::array<CheckColour, kCheckColourCount>;

// The colours every start begins with (and "back to the defaults" restores): the declared
// back colours through the mask, black text.
CheckColourSet defaultCheckColours();

} // namespace pellaro
