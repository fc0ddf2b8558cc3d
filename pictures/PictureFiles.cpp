/*
 * Each function builds one file's bytes in its own buffer, sizes first, and returns them without
 * touching disk.
 */
#include "pictures/PictureFiles.h"

#include "common/bytes.h"

namespace vesk {

std::string miniMapFile(int areaWidth, int areaHeight, const uint8_t* grid64x64) {
    ByteBuffer out;
    out.u16(areaWidth);
    out.u16(areaHeight);
    // Always reads 4096 bytes, whatever the area size, so the caller must supply the full grid.
    out.bytes(std::string_view(reinterpret_cast<const char*>(grid64x64), kMiniGrid * kMiniGrid));
    return out.data();
}

std::string blankFile(int width, int height) {
    ByteBuffer out;
    out.u16(width);
    out.u16(height);
    // Widened before multiplying to avoid int overflow; 10 by 6 gives 64 zero bytes.
    out.zeros(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 4);
    return out.data();
}

std::string grpSizeFile(int32_t cutMaxPixels, int32_t mapMaxPixels, int32_t maxFileSize) {
    ByteBuffer out;
    out.int32(cutMaxPixels);
    out.int32(mapMaxPixels);
    out.int32(maxFileSize);
    return out.data();
}

} // namespace vesk
