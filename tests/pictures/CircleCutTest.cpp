#include <gtest/gtest.h>

#include "PngWrite.h"
#include "pictures/CircleCut.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

TEST(CircleCut, OddCutIsWidenedHalvedAndPadded) {
    // 211 x 300 black: 212 x 300 with a white column, 106 x 150, then 112 x 152.
    test::TempDir dir;
    test::writePng(dir / "0002.png", test::filled(211, 300, 0, 0, 0));
    const RgbPicture d = prepareCircleCut(dir / "0002.png");
    ASSERT_EQ(d.width, 112);
    ASSERT_EQ(d.height, 152);
    EXPECT_EQ(d.at(0, 0)[0], 0);
    EXPECT_EQ(d.at(104, 149)[2], 0);
    // Last column of the halved cut: one black and one white pixel per row pair.
    EXPECT_EQ(d.at(105, 0)[0], 128);
    EXPECT_EQ(d.at(105, 149)[1], 128);
    // The padding is white.
    for (int x = 106; x < 112; ++x) EXPECT_EQ(d.at(x, 10)[0], 255);
    for (int y = 150; y < 152; ++y) EXPECT_EQ(d.at(10, y)[0], 255);
}

TEST(CircleCut, EvenCutKeepsEveryColumn) {
    RgbPicture src = test::filled(16, 16, 40, 80, 120);
    const RgbPicture d = circleCutFrom(std::move(src));
    ASSERT_EQ(d.width, 8);
    ASSERT_EQ(d.height, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(d.at(x, y)[2], 120);
}

} // namespace
} // namespace vesk
