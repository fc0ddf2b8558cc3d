#pragma once
// Byte layouts of the small picture files beside the GDC pictures: the mini map file, the
// blank .rak file and the picture statistics file GrpSize.dat.
#include <cstdint>
#include <string>

namespace vesk {

inline constexpr int kMiniGrid = 64;  // the mini map is a 64 x 64 grid of indices

// mini.dat: width and height of the map area (16-bit), then 64 rows of 64 indices.
std::string miniMapFile(int areaWidth, int areaHeight, const uint8_t* grid64x64);

// .rak: width and height (16-bit), then width * height + 4 zero bytes.
std::string blankFile(int width, int height);

// GrpSize.dat: three 32-bit values.
std::string grpSizeFile(int32_t cutMaxPixels, int32_t mapMaxPixels, int32_t maxFileSize);

} // namespace vesk
