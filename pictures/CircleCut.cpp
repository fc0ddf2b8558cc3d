/*
 * Picks the grey or RGB route from the type the loader returns, so a grey page stays at one byte
 * per pixel until prepareCircleCut asks for RGB.
 */
#include "pictures/CircleCut.h"

#include "pictures/PngLoad.h"

namespace vesk {

RgbPicture circleCutFrom(RgbPicture&& decoded) {
    const int w = roundUpTo(decoded.width, 2);
    const int h = roundUpTo(decoded.height, 2);
    RgbPicture even = onCanvas(std::move(decoded), w, h);
    return paddedTo(downscaledBy(even, 2), 8);
}

GreyPicture circleCutFrom(GreyPicture&& decoded) {
    const int w = roundUpTo(decoded.width, 2);
    const int h = roundUpTo(decoded.height, 2);
    // halved throws on odd sides, hence the widening first: 181 x 255 becomes 182 x 256, then 91 x
    // 128, and is padded to 96 x 128.
    GreyPicture half = halved(onCanvas(std::move(decoded), w, h));
    const int pw = roundUpTo(half.width, 8);
    const int ph = roundUpTo(half.height, 8);
    return onCanvas(std::move(half), pw, ph);
}

GreyOrRgb prepareCircleCutKeepingGrey(const std::filesystem::path& png) {
    return std::visit([](auto&& decoded) -> GreyOrRgb { return circleCutFrom(std::move(decoded)); },
                      Png_LoadKeepingGrey(png));
}

RgbPicture prepareCircleCut(const std::filesystem::path& png) { return rgbOf(prepareCircleCutKeepingGrey(png)); }

} // namespace vesk
