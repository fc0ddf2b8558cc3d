#include "pictures/CircleCut.h"

#include "pictures/PngLoad.h"

namespace vesk {

RgbPicture circleCutFrom(RgbPicture&& decoded) {
    const int w = roundUpTo(decoded.width, 2);
    const int h = roundUpTo(decoded.height, 2);
    RgbPicture even = onCanvas(std::move(decoded), w, h);
    return paddedTo(downscaledBy(even, 2), 8);
}

RgbPicture circleCutFrom(GreyPicture&& decoded) {
    const int w = roundUpTo(decoded.width, 2);
    const int h = roundUpTo(decoded.height, 2);
    const GreyPicture half = halved(onCanvas(std::move(decoded), w, h));
    return rgbOnWhite(half, roundUpTo(half.width, 8), roundUpTo(half.height, 8));
}

RgbPicture prepareCircleCut(const std::filesystem::path& png) {
    return std::visit([](auto&& decoded) { return circleCutFrom(std::move(decoded)); }, Png_LoadKeepingGrey(png));
}

} // namespace vesk
