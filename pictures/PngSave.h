#pragma once
// PNG encoding with libspng: 8-bit pictures (grey, RGB, RGBA, or palette indices with
// their colour table) made into PNG bytes in memory.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vesk {

enum class PngColour { Grey, Rgb, Rgba, Indexed };

// One colour table entry of an indexed PNG.
struct PngPaletteEntry {
    uint8_t red = 0, green = 0, blue = 0;
};
using PngPalette = std::array<PngPaletteEntry, 256>;

// PNG bytes of width x height pixels of 8 bits per channel, rows top to bottom (1, 3, 4 or
// 1 byte per pixel for Grey, Rgb, Rgba, Indexed). An indexed picture needs `palette`.
// Throws FormatError (naming `what`) when libspng refuses the picture.
std::string encodePng(int width, int height, PngColour colour, const uint8_t* pixels,
                      const PngPalette* palette = nullptr, const std::string& what = "PNG");

} // namespace vesk
