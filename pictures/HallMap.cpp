/*
 * Builds the two map pictures of a hall: a small one centred on a fixed square grid, and a large
 * one with an overlay blended in. Preparation works on pixels alone and can run apart from the
 * palette, which only miniMapIndices touches. In the mini map, red marks what lies outside the map
 * area and ends up as index 0.
 */
#include "pictures/HallMap.h"

#include <algorithm>

#include "pictures/PictureFiles.h"
#include "pictures/PngLoad.h"

namespace vesk {

MiniMapPicture miniMapFrom(RgbPicture&& map) {
    const RgbPicture small = downscaledBy(paddedTo(std::move(map), 20), 20);
    MiniMapPicture mini;
    // A map 810 wide is padded to 820 and shrinks to 41, so the area is 42 and its last column
    // stays white.
    mini.areaWidth = roundUpTo(small.width, 2);
    mini.areaHeight = roundUpTo(small.height, 2);
    mini.grid.width = kMiniGrid;
    mini.grid.height = kMiniGrid;
    mini.grid.rgb.resize(kMiniGrid * kMiniGrid * 3);
    for (int y = 0; y < kMiniGrid; ++y) {
        for (int x = 0; x < kMiniGrid; ++x) {
            uint8_t* p = mini.grid.at(x, y);
            const bool inside = x < mini.areaWidth && y < mini.areaHeight;
            p[0] = 255;
            p[1] = p[2] = inside ? 255 : 0;
        }
    }
    drawAtOrigin(mini.grid, small);
    return mini;
}

MiniMapPicture prepareMiniMap(const std::filesystem::path& mapPng) { return miniMapFrom(Png_Load(mapPng)); }

std::vector<uint8_t> miniMapIndices(const RgbPicture& grid, Palette& palette) {
    constexpr uint16_t kRed15 = 31;
    const std::size_t n = static_cast<std::size_t>(grid.width) * grid.height;
    std::vector<uint8_t> out(n);
    const uint8_t* p = grid.rgb.data();
    for (std::size_t i = 0; i < n; ++i, p += 3) {
        const uint16_t c = colour15(p[0], p[1], p[2]);
        // Red never reaches the palette here, so it takes up no entry; red pixels within the map
        // also become 0.
        out[i] = c == kRed15 ? 0 : palette.indexOf15(c);
    }
    return out;
}

void blendOverlay(RgbPicture& map, const RgbPicture& overlay) {
    const int w = std::min(map.width, overlay.width);
    const int h = std::min(map.height, overlay.height);
    for (int y = 0; y < h; ++y) {
        uint8_t* m = map.row(y);
        const uint8_t* o = overlay.row(y);
        for (int x = 0; x < w; ++x, m += 3, o += 3) {
            if (o[0] == 255 && o[1] == 255 && o[2] == 255) continue;
            int c[3];
            // Moves the map just under halfway to the overlay: 200 under 0 gives 200 - 99 = 101.
            // If no channel reaches 128 the map pixel stays unchanged, so black over grey 200
            // leaves no trace, while black over white gives 128.
            for (int k = 0; k < 3; ++k) c[k] = m[k] + (127 * (o[k] - m[k])) / 255;
            if (std::max({c[0], c[1], c[2]}) < 128) continue;
            for (int k = 0; k < 3; ++k) m[k] = static_cast<uint8_t>(c[k]);
        }
    }
}

RgbPicture largeMapFrom(RgbPicture&& map, RgbPicture&& overlay) {
    // The map loses an odd last row or column, whereas the overlay gains a white one, which
    // blendOverlay skips. Sizes are read before the pictures are moved from.
    const int mw = roundDownTo(map.width, 2), mh = roundDownTo(map.height, 2);
    RgbPicture m = onCanvas(std::move(map), mw, mh);
    const int ow = roundUpTo(overlay.width, 2), oh = roundUpTo(overlay.height, 2);
    const RgbPicture o = onCanvas(std::move(overlay), ow, oh);
    blendOverlay(m, o);
    return paddedTo(std::move(m), 8);
}

RgbPicture prepareLargeMap(const std::filesystem::path& mapPng, const std::filesystem::path& overlayPng) {
    // A separate statement fixes the order: the map is decoded before the overlay.
    RgbPicture map = Png_Load(mapPng);
    return largeMapFrom(std::move(map), Png_Load(overlayPng));
}

} // namespace vesk
