#pragma once
// PNG decoding: a PNG file becomes a white RGB picture of its size with the PNG drawn on
// it. Transparency is blended over white per channel as (c*a + (255-a)*255 + 255) div 256;
// gamma and colour-space chunks are ignored; 16-bit samples keep their high byte.
#include <filesystem>
#include <string>
#include <string_view>

#include "pictures/GreyPicture.h"
#include "pictures/RgbPicture.h"

namespace vesk {

// Largest PNG accepted: each side at most 16384 pixels, at most 40 million pixels. Larger
// headers are refused before any pixel memory is allocated.
inline constexpr uint32_t kPngMaxSide = 16384;
inline constexpr uint64_t kPngMaxPixels = 40000000;

// Reads and decodes a PNG file. A missing file throws FileNotFoundError; a corrupt,
// truncated or too large one throws FormatError naming the file.
RgbPicture Png_Load(const std::filesystem::path& path);

// Decodes PNG bytes; path is only used in messages.
RgbPicture decodePng(std::string_view bytes, const std::string& path);

// The same decoding, keeping a grey picture without transparency at one byte per pixel
// (the cheaper form for scanned cut pages); rgbOf gives the picture Png_Load gives.
GreyOrRgb Png_LoadKeepingGrey(const std::filesystem::path& path);

// Which way a picture was decoded: the fast path (8-bit, not interlaced, plainly laid out
// pictures: libdeflate and an in-place unfilter) or libspng row by row (everything else,
// and every picture the fast path turns down, so that verdicts and messages are
// libspng's). Both give the same pixels.
enum class PngRoute { Fast, Libspng };
GreyOrRgb decodePngKeepingGrey(std::string_view bytes, const std::string& path, PngRoute* route = nullptr);
// The libspng way alone, for comparing the two.
GreyOrRgb decodePngWithLibspng(std::string_view bytes, const std::string& path);

// The white blend of one channel value c with alpha a.
inline uint8_t blendOverWhite(unsigned c, unsigned a) {
    return static_cast<uint8_t>((c * a + (255 - a) * 255 + 255) >> 8);
}

} // namespace vesk
