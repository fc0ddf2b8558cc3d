#pragma once
// A greyscale working picture: one byte per pixel, row 0 at the top. Scanned cut pages are
// grey; keeping them at one byte per pixel until they are halved and padded saves two
// thirds of the memory traffic. Each step gives exactly what the same step gives on the
// RGB picture whose three channels all hold the grey value.
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "pictures/RgbPicture.h"

namespace vesk {

struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> grey;  // width * height bytes, row by row

    // A new picture of the given size, white (255) everywhere.
    static GreyPicture white(int width, int height);

    uint8_t* row(int y) { return grey.data() + static_cast<std::size_t>(y) * width; }
    const uint8_t* row(int y) const { return grey.data() + static_cast<std::size_t>(y) * width; }
};

// A new white picture of width x height with source drawn at (0, 0); source itself when
// the size is its own.
GreyPicture onCanvas(GreyPicture&& source, int width, int height);

// Area-average halving: each target pixel is (sum of its 2 x 2 block + 2) div 4. Source
// width and height must be positive and even.
GreyPicture halved(const GreyPicture& source);

// The RGB picture of width x height, white, with source drawn at (0, 0).
RgbPicture rgbOnWhite(const GreyPicture& source, int width, int height);

// A picture kept grey where it is grey, RGB otherwise.
using GreyOrRgb = std::variant<GreyPicture, RgbPicture>;
// Its RGB picture (a grey one with the grey value in all three channels).
RgbPicture rgbOf(GreyOrRgb&& picture);

} // namespace vesk
