#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "pictures/CircleCut.h"
#include "pictures/GreyPicture.h"

namespace vesk {
namespace {

// A grey page becomes, at one byte per pixel, exactly the circle cut its RGB picture
// becomes (white grey padding is white RGB padding): odd sides widened with white, halved with rounding, padded with white.
TEST(GreyCut, GivesTheCutOfItsRgbPicture) {
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 2}, {3, 5}, {16, 16}, {17, 9}, {211, 300}, {30, 1}};
    uint32_t state = 7;
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        GreyPicture grey;
        grey.width = w;
        grey.height = h;
        for (int i = 0; i < w * h; ++i) {
            state = state * 1664525u + 1013904223u;
            // Values near the rounding edges as well as the extremes.
            const uint8_t choices[] = {0, 1, 2, 3, 127, 128, 253, 254, 255};
            grey.grey.push_back(choices[(state >> 16) % 9]);
        }
        RgbPicture rgb = rgbOnWhite(grey, w, h);
        const RgbPicture fromRgb = circleCutFrom(std::move(rgb));
        const GreyPicture cut = circleCutFrom(std::move(grey));
        const RgbPicture fromGrey = rgbOnWhite(cut, cut.width, cut.height);
        ASSERT_EQ(fromGrey.width, fromRgb.width);
        ASSERT_EQ(fromGrey.height, fromRgb.height);
        EXPECT_TRUE(fromGrey.rgb == fromRgb.rgb);
    }
}

TEST(GreyCut, RgbOnWhiteCutsOffAndPadsWithWhite) {
    GreyPicture grey = GreyPicture::white(3, 2);
    grey.grey = {10, 20, 30, 40, 50, 60};
    const RgbPicture wide = rgbOnWhite(grey, 4, 3);
    EXPECT_EQ(wide.rgb, (std::vector<uint8_t>{10, 10, 10, 20, 20, 20, 30, 30, 30, 255, 255, 255,  //
                                              40, 40, 40, 50, 50, 50, 60, 60, 60, 255, 255, 255,  //
                                              255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}));
    const RgbPicture narrow = rgbOnWhite(grey, 2, 1);
    EXPECT_EQ(narrow.rgb, (std::vector<uint8_t>{10, 10, 10, 20, 20, 20}));
}

} // namespace
} // namespace vesk
