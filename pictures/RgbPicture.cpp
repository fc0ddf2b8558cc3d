/*
 * Creates white pictures, fits pictures to a canvas and shrinks them by averaging blocks. Padding
 * goes from paddedTo through onCanvas to white and drawAtOrigin. downscaledBy checks the sizes and
 * allocates the target before it picks a row loop, and those loops rely on that without checking
 * again.
 */
#include "pictures/RgbPicture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vesk {

RgbPicture RgbPicture::white(int width, int height) {
    RgbPicture p;
    // A negative size becomes 0, which gives an empty picture instead of a huge byte count.
    p.width = std::max(0, width);
    p.height = std::max(0, height);
    p.rgb.assign(static_cast<std::size_t>(p.width) * p.height * 3, 255);
    return p;
}

void drawAtOrigin(RgbPicture& target, const RgbPicture& source) {
    const int w = std::min(target.width, source.width);
    const int h = std::min(target.height, source.height);
    // A negative width would turn into an enormous memcpy length; a height of 0 or less just skips
    // the loop.
    if (w <= 0) return;
    for (int y = 0; y < h; ++y) std::memcpy(target.row(y), source.row(y), static_cast<std::size_t>(w) * 3);
}

RgbPicture onCanvas(RgbPicture&& source, int width, int height) {
    if (source.width == width && source.height == height) return std::move(source);
    RgbPicture target = RgbPicture::white(width, height);
    drawAtOrigin(target, source);
    return target;
}

RgbPicture paddedTo(RgbPicture&& source, int m) {
    // With m = 16 a width of 50 becomes 65 / 16 * 16 = 64. When both sides are multiples already,
    // onCanvas hands the source back.
    const int w = roundUpTo(source.width, m);
    const int h = roundUpTo(source.height, m);
    return onCanvas(std::move(source), w, h);
}

namespace {

// Sums k rows of k x k blocks into per-target-pixel channel sums, then divides. The factor
// is a template parameter for the common cases so that the division becomes a shift or a
// multiplication.
template <int K>
void downscaleRows(const RgbPicture& src, RgbPicture& dst, int kRuntime) {
    // K = 0 means the factor is known only at run time.
    const int k = K > 0 ? K : kRuntime;
    const uint32_t area = static_cast<uint32_t>(k) * k;
    const uint32_t half = area / 2;
    std::vector<uint32_t> sums(static_cast<std::size_t>(dst.width) * 3);
    for (int ty = 0; ty < dst.height; ++ty) {
        // The sums are shared by all target rows, so they must start from zero for each.
        std::fill(sums.begin(), sums.end(), 0u);
        for (int dy = 0; dy < k; ++dy) {
            // s crosses the whole source row, because dst.width * k is exactly the source width.
            const uint8_t* s = src.row(ty * k + dy);
            uint32_t* acc = sums.data();
            for (int tx = 0; tx < dst.width; ++tx, acc += 3) {
                for (int dx = 0; dx < k; ++dx, s += 3) {
                    acc[0] += s[0];
                    acc[1] += s[1];
                    acc[2] += s[2];
                }
            }
        }
        uint8_t* d = dst.row(ty);
        const std::size_t n = sums.size();
        // Adding half rounds to nearest: for k = 3 (area 9, half 4) a sum of 13 gives 17 / 9 = 1
        // and 14 gives 18 / 9 = 2.
        for (std::size_t i = 0; i < n; ++i) d[i] = static_cast<uint8_t>((sums[i] + half) / area);
    }
}

// The factor 2 of every circle cut, summing the 2 x 2 block directly.
void halveRows(const RgbPicture& src, RgbPicture& dst) {
    const std::size_t n = static_cast<std::size_t>(dst.width);
    for (int ty = 0; ty < dst.height; ++ty) {
        const uint8_t* a = src.row(2 * ty);
        const uint8_t* b = src.row(2 * ty + 1);
        uint8_t* d = dst.row(ty);
        for (std::size_t tx = 0; tx < n; ++tx, a += 6, b += 6, d += 3) {
            // Offsets 0 and 3 are the same channel of neighbouring pixels. The + 2 rounds as half
            // does above: 10, 11, 11, 11 give 45 >> 2 = 11.
            d[0] = static_cast<uint8_t>((a[0] + a[3] + b[0] + b[3] + 2) >> 2);
            d[1] = static_cast<uint8_t>((a[1] + a[4] + b[1] + b[4] + 2) >> 2);
            d[2] = static_cast<uint8_t>((a[2] + a[5] + b[2] + b[5] + 2) >> 2);
        }
    }
}

} // namespace

RgbPicture downscaledBy(const RgbPicture& source, int k) {
    // k is tested first, so the remainders never divide by zero.
    if (k <= 0 || source.width <= 0 || source.height <= 0 || source.width % k != 0 || source.height % k != 0)
        throw std::invalid_argument("downscaledBy: size is not a positive multiple of the factor");
    RgbPicture target;
    target.width = source.width / k;
    target.height = source.height / k;
    target.rgb.resize(static_cast<std::size_t>(target.width) * target.height * 3);
    if (k == 2)
        halveRows(source, target);
    else if (k == 20)
        downscaleRows<20>(source, target, k);
    else
        downscaleRows<0>(source, target, k);
    return target;
}

} // namespace vesk
