#pragma once
// Hall maps: the 1/20 mini map in a 64 x 64 grid and the full-size large map with its genre
// overlay blended in. The prepare functions are pure functions of their files: safe to run
// ahead of the job on another thread; only the indexing touches the shared palette.
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "cardformat/DataTreeNames.h"
#include "pictures/Palette.h"
#include "pictures/RgbPicture.h"

namespace vesk {

// The three hall parts of a day, in conversion order: kHallParts (cardformat/DataTreeNames.h).

struct MiniMapPicture {
    int areaWidth = 0;   // downscaled width rounded up to even (may exceed 64)
    int areaHeight = 0;
    RgbPicture grid;     // 64 x 64: red outside the map area, white behind the map
};

MiniMapPicture miniMapFrom(RgbPicture&& map);
MiniMapPicture prepareMiniMap(const std::filesystem::path& mapPng);

// Grid indices: a cell whose 15-bit colour is pure red gets 0, every other cell its palette
// index (so the red background never enters the palette).
std::vector<uint8_t> miniMapIndices(const RgbPicture& grid, Palette& palette);

// Blends the overlay into the map over the map's whole area: per channel
// c = m + 127 * (o - m) / 255 (truncating); the map pixel stays where the overlay is white,
// where every c is below 128, and where the overlay does not reach.
void blendOverlay(RgbPicture& map, const RgbPicture& overlay);

// Map cut to even sides, overlay padded to even sides, blended, padded to multiples of 8.
RgbPicture largeMapFrom(RgbPicture&& map, RgbPicture&& overlay);
RgbPicture prepareLargeMap(const std::filesystem::path& mapPng, const std::filesystem::path& overlayPng);

} // namespace vesk
