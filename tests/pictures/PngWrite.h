#pragma once
// Test fixtures: PNG files written with libspng from RGB or RGBA pixels.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/RgbPicture.h"

namespace vesk::test {

// PNG bytes of an 8-bit RGB picture.
std::string pngOf(const RgbPicture& picture);
// PNG bytes of 8-bit RGBA pixels.
std::string pngOfRgba(int width, int height, const std::vector<uint8_t>& rgba);
// PNG bytes of 8-bit greyscale pixels (the kind of a scanned cut page).
std::string pngOfGrey(int width, int height, const std::vector<uint8_t>& grey);
// Writes pngOf(picture) to path, creating parent folders.
void writePng(const std::filesystem::path& path, const RgbPicture& picture);

// A picture of one colour.
RgbPicture filled(int width, int height, uint8_t r, uint8_t g, uint8_t b);

} // namespace vesk::test
