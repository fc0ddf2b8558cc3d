#pragma once
// The working picture of the image conversions: 8-bit red, green, blue pixels, row 0 at
// the top, and the geometric steps done on it (canvas resizing, area-average downscale).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesk {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes, row by row

    // A new picture of the given size, white (255, 255, 255) everywhere.
    static RgbPicture white(int width, int height);

    uint8_t* row(int y) { return rgb.data() + static_cast<std::size_t>(y) * width * 3; }
    const uint8_t* row(int y) const { return rgb.data() + static_cast<std::size_t>(y) * width * 3; }
    uint8_t* at(int x, int y) { return row(y) + static_cast<std::size_t>(x) * 3; }
    const uint8_t* at(int x, int y) const { return row(y) + static_cast<std::size_t>(x) * 3; }
};

// Copies source into the top-left corner of target; whatever falls outside is cut off.
void drawAtOrigin(RgbPicture& target, const RgbPicture& source);

// A new white picture of width x height with source drawn at (0, 0). When the size is
// source's own, source itself is handed back without copying.
RgbPicture onCanvas(RgbPicture&& source, int width, int height);

// v rounded up / down to a multiple of m (m > 0, v >= 0).
inline int roundUpTo(int v, int m) { return (v + m - 1) / m * m; }
inline int roundDownTo(int v, int m) { return v / m * m; }

// Padding with white at the right and bottom edges to multiples of m.
RgbPicture paddedTo(RgbPicture&& source, int m);

// Area-average downscale by the integer factor k: each target pixel is the mean of one
// k x k block, per channel (sum + k*k/2) div (k*k). Source width and height must be
// positive multiples of k.
RgbPicture downscaledBy(const RgbPicture& source, int k);

} // namespace vesk
