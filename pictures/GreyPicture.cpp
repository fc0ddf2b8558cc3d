/*
 * Holds the grey versions of the canvas and halving steps, plus the way back to RGB. A page
 * normally passes through onCanvas to get even sides, then halved, then onCanvas again for
 * padding; rgbOf expands it when a caller needs three channels. Drawing crops whatever lies beyond
 * the target size.
 */
#include "pictures/GreyPicture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__) || defined(_M_X64)
#define VESK_GREY_SSE2 1
#include <emmintrin.h>
#endif

namespace vesk {

GreyPicture GreyPicture::white(int width, int height) {
    GreyPicture p;
    p.width = std::max(0, width);
    p.height = std::max(0, height);
    p.grey.assign(static_cast<std::size_t>(p.width) * p.height, 255);
    return p;
}

GreyPicture onCanvas(GreyPicture&& source, int width, int height) {
    // A matching size hands the pixel buffer over without copying; otherwise source is only read.
    if (source.width == width && source.height == height) return std::move(source);
    GreyPicture target = GreyPicture::white(width, height);
    const int w = std::min(width, source.width);
    const int h = std::min(height, source.height);
    // The w > 0 test keeps a negative width from turning into a huge size_t byte count for memcpy.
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
        int tx = 0;
#ifdef VESK_GREY_SSE2
        // Eight target pixels at a time: the even and odd bytes of both rows summed in
        // 16-bit lanes.
        const __m128i low = _mm_set1_epi16(0xFF), two = _mm_set1_epi16(2);
        // Each 16-bit lane holds at most 4 * 255 + 2 = 1022, so nothing overflows, and after the
        // shift at most 255, so packing clamps nothing. The loop stops while 16 source bytes per
        // row remain certain; a, b and tx then stand where the scalar loop below goes on with the
        // rest.
        for (; tx + 8 <= target.width; tx += 8, a += 16, b += 16) {
            const __m128i ra = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
            const __m128i rb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
            __m128i sum = _mm_add_epi16(_mm_and_si128(ra, low), _mm_srli_epi16(ra, 8));
            sum = _mm_add_epi16(sum, _mm_add_epi16(_mm_and_si128(rb, low), _mm_srli_epi16(rb, 8)));
            sum = _mm_srli_epi16(_mm_add_epi16(sum, two), 2);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(d + tx), _mm_packus_epi16(sum, sum));
        }
#endif
        // The added 2 rounds to nearest: 10, 11, 12 and 14 sum to 47, and 49 >> 2 gives 12.
        for (; tx < target.width; ++tx, a += 2, b += 2)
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
