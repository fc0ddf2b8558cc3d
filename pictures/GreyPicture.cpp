#include "pictures/GreyPicture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vesk {

GreyPicture GreyPicture::white(int width, int height) {
    GreyPicture p;
    p.width = std::max(0, width);
    p.height = std::max(0, height);
    p.grey.assign(static_cast<std::size_t>(p.width) * p.height, 255);
    return p;
}

GreyPicture onCanvas(GreyPicture&& source, int width, int height) {
    if (source.width == width && source.height == height) return std::move(source);
    GreyPicture target = GreyPicture::white(width, height);
    const int w = std::min(width, source.width);
    const int h = std::min(height, source.height);
    for (int y = 0; w > 0 && y < h; ++y) std::memcpy(target.row(y), source.row(y), static_cast<std::size_t>(w));
    return target;
}

GreyPicture halved(const GreyPicture& source) {
    if (source.width <= 0 || source.height <= 0 || source.width % 2 != 0 || source.height % 2 != 0)
        throw std::invalid_argument("halved: size is not positive and even");
    GreyPicture target;
    target.width = source.width / 2;
    target.height = source.height / 2;
    target.grey.resize(static_cast<std::size_t>(target.width) * target.height);
    for (int ty = 0; ty < target.height; ++ty) {
        const uint8_t* a = source.row(2 * ty);
        const uint8_t* b = source.row(2 * ty + 1);
        uint8_t* d = target.row(ty);
        for (int tx = 0; tx < target.width; ++tx, a += 2, b += 2)
            d[tx] = static_cast<uint8_t>((a[0] + a[1] + b[0] + b[1] + 2) >> 2);
    }
    return target;
}

RgbPicture rgbOnWhite(const GreyPicture& source, int width, int height) {
    RgbPicture target = RgbPicture::white(width, height);
    const int w = std::min(width, source.width);
    const int h = std::min(height, source.height);
    for (int y = 0; y < h; ++y) {
        const uint8_t* g = source.row(y);
        uint8_t* rgb = target.row(y);
        for (int x = 0; x < w; ++x, rgb += 3) rgb[0] = rgb[1] = rgb[2] = g[x];
    }
    return target;
}

RgbPicture rgbOf(GreyOrRgb&& picture) {
    if (const GreyPicture* grey = std::get_if<GreyPicture>(&picture)) return rgbOnWhite(*grey, grey->width, grey->height);
    return std::move(std::get<RgbPicture>(picture));
}

} // namespace vesk
