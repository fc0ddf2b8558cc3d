#include <gtest/gtest.h>

#include "PngWrite.h"
#include "pictures/HallMap.h"
#include "pictures/PictureFiles.h"

namespace vesk {
namespace {

bool isWhite(const uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }
bool isRed(const uint8_t* p) { return p[0] == 255 && p[1] == 0 && p[2] == 0; }

TEST(MiniMap, ThousandBySevenHundredMap) {
    // 1000 x 700 -> 1000 x 700 (already a multiple of 20) -> 50 x 35; area 50 x 36.
    const MiniMapPicture mini = miniMapFrom(test::filled(1000, 700, 0, 0, 0));
    EXPECT_EQ(mini.areaWidth, 50);
    EXPECT_EQ(mini.areaHeight, 36);
    ASSERT_EQ(mini.grid.width, 64);
    ASSERT_EQ(mini.grid.height, 64);
    EXPECT_EQ(mini.grid.at(49, 34)[0], 0);        // map
    EXPECT_TRUE(isWhite(mini.grid.at(10, 35)));   // row 35 of the area is white
    EXPECT_TRUE(isWhite(mini.grid.at(49, 35)));
    EXPECT_TRUE(isRed(mini.grid.at(50, 0)));      // outside the area
    EXPECT_TRUE(isRed(mini.grid.at(0, 36)));
    EXPECT_TRUE(isRed(mini.grid.at(63, 63)));
}

TEST(MiniMap, WideMapIsCutAtTheGridEdgeButKeepsItsWidth) {
    // 1290 -> padded 1300 -> 65 -> area width 66, drawn up to column 63.
    const MiniMapPicture mini = miniMapFrom(test::filled(1290, 100, 0, 0, 0));
    EXPECT_EQ(mini.areaWidth, 66);
    EXPECT_EQ(mini.areaHeight, 6);
    EXPECT_EQ(mini.grid.at(63, 0)[0], 0);
    // Column 64 of the downscaled map (the padding mixed in) is cut off.
}

TEST(MiniMap, RedCellsGetIndexZeroAndNeverEnterThePalette) {
    RgbPicture map = test::filled(40, 40, 255, 255, 255);
    // One 20 x 20 block of near-red (same 15-bit colour as pure red) inside the map.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            uint8_t* p = map.at(x, y);
            p[0] = 250, p[1] = 5, p[2] = 7;
        }
    const MiniMapPicture mini = miniMapFrom(std::move(map));
    Palette palette;
    const std::vector<uint8_t> grid = miniMapIndices(mini.grid, palette);
    ASSERT_EQ(grid.size(), 4096u);
    EXPECT_EQ(grid[0], 0);      // the red map cell
    EXPECT_EQ(grid[1], 1);      // white: the first colour given out
    EXPECT_EQ(grid[64 + 1], 1);
    EXPECT_EQ(grid[2], 0);      // outside the 2 x 2 area
    EXPECT_EQ(palette.count(), 1);
    const std::string file = miniMapFile(mini.areaWidth, mini.areaHeight, grid.data());
    ASSERT_EQ(file.size(), 4100u);
    EXPECT_EQ(file.substr(0, 4), std::string("\x02\x00\x02\x00", 4));
}

TEST(LargeMap, BlendExamples) {
    struct Case { const char* what; uint8_t m[3]; uint8_t o[3]; uint8_t expected[3]; };
    const std::vector<Case> cases = {
        {"black under red stays black", {0, 0, 0}, {255, 0, 0}, {0, 0, 0}},
        {"white under red", {255, 255, 255}, {255, 0, 0}, {255, 128, 128}},
        {"white under blue", {255, 255, 255}, {0, 0, 255}, {128, 128, 255}},
        {"grey under black stays grey", {200, 200, 200}, {0, 0, 0}, {200, 200, 200}},
        {"white overlay keeps the map", {13, 200, 77}, {255, 255, 255}, {13, 200, 77}},
        {"near-white overlay is no white, but c stays below 128", {0, 0, 0}, {255, 255, 254}, {0, 0, 0}},
        {"just below 128 keeps the map", {1, 0, 0}, {255, 0, 0}, {1, 0, 0}},
        {"reaching 128 blends", {2, 0, 0}, {255, 0, 0}, {128, 0, 0}},
        {"darker overlay truncates toward zero", {200, 200, 200}, {0, 0, 255}, {101, 101, 227}},
    };
    RgbPicture map = RgbPicture::white(static_cast<int>(cases.size()), 1);
    RgbPicture overlay = RgbPicture::white(static_cast<int>(cases.size()), 1);
    for (std::size_t i = 0; i < cases.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            map.at(static_cast<int>(i), 0)[k] = cases[i].m[k];
            overlay.at(static_cast<int>(i), 0)[k] = cases[i].o[k];
        }
    blendOverlay(map, overlay);
    for (std::size_t i = 0; i < cases.size(); ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(map.at(static_cast<int>(i), 0)[k], cases[i].expected[k]) << cases[i].what;
}

TEST(LargeMap, SizesFollowTheMapCutToEvenAndPaddedToEight) {
    const RgbPicture large = largeMapFrom(test::filled(1000, 700, 0, 0, 0), test::filled(1000, 700, 255, 255, 255));
    EXPECT_EQ(large.width, 1000);
    EXPECT_EQ(large.height, 704);
    EXPECT_EQ(blankFile(large.width, large.height).size(), 704008u);
    EXPECT_EQ(large.at(999, 699)[0], 0);
    EXPECT_TRUE(isWhite(large.at(999, 700)));
}

TEST(LargeMap, OddMapLosesItsLastColumnAndRowOddOverlayGainsOne) {
    // 1001 x 701 map: cut to 1000 x 700; its last column and row never show.
    RgbPicture map = test::filled(1001, 701, 255, 255, 255);
    map.at(1000, 5)[0] = 0;
    map.at(5, 700)[0] = 0;
    // Overlay of the same size, red in its last (odd) column: outside the cut map.
    RgbPicture overlay = test::filled(1001, 701, 255, 255, 255);
    for (int y = 0; y < 701; ++y) overlay.at(1000, y)[1] = overlay.at(1000, y)[2] = 0;
    overlay.at(999, 3)[1] = overlay.at(999, 3)[2] = 0;  // red inside
    const RgbPicture large = largeMapFrom(std::move(map), std::move(overlay));
    EXPECT_EQ(large.width, 1000);
    EXPECT_EQ(large.height, 704);
    EXPECT_TRUE(isWhite(large.at(5, 700)));
    const uint8_t* blended = large.at(999, 3);
    EXPECT_EQ(blended[1], 128);
    for (int y = 0; y < 704; ++y)
        if (y != 3) ASSERT_TRUE(isWhite(large.at(999, y))) << y;
}

TEST(LargeMap, SmallerOverlayCountsAsWhiteBeyondItsEdge) {
    RgbPicture map = test::filled(20, 20, 255, 255, 255);
    RgbPicture overlay = test::filled(5, 3, 0, 0, 255);  // padded to 6 x 4 with white
    const RgbPicture large = largeMapFrom(std::move(map), std::move(overlay));
    ASSERT_EQ(large.width, 24);
    EXPECT_EQ(large.at(4, 2)[0], 128);  // blue blended
    EXPECT_TRUE(isWhite(large.at(5, 2)));  // overlay padding
    EXPECT_TRUE(isWhite(large.at(10, 10)));  // beyond the overlay
}

} // namespace
} // namespace vesk
