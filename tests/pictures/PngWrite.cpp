/*
 * Builds test pictures in memory and encodes them as PNG bytes through encodePng, so that writePng
 * can store them with spit.
 */
#include "PngWrite.h"

#include "pictures/PngSave.h"
#include "tests/support/TestSupport.h"

namespace vesk::test {

std::string pngOf(const RgbPicture& picture) {
    return encodePng(picture.width, picture.height, PngColour::Rgb, picture.rgb.data());
}

// Only a pointer is passed on, so grey must hold at least width * height bytes.
std::string pngOfGrey(int width, int height, const std::vector<uint8_t>& grey) {
    return encodePng(width, height, PngColour::Grey, grey.data());
}

std::string pngOfRgba(int width, int height, const std::vector<uint8_t>& rgba) {
    return encodePng(width, height, PngColour::Rgba, rgba.data());
}

void writePng(const std::filesystem::path& path, const RgbPicture& picture) { spit(path, pngOf(picture)); }

RgbPicture filled(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    RgbPicture p = RgbPicture::white(width, height);
    // Steps by three bytes, one pixel; a picture without pixels stays empty.
    for (std::size_t i = 0; i < p.rgb.size(); i += 3) {
        p.rgb[i] = r;
        p.rgb[i + 1] = g;
        p.rgb[i + 2] = b;
    }
    return p;
}

} // namespace vesk::test
