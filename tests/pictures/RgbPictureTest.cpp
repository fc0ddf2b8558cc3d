/*
 * Checks the picture operations that resize: padding or cropping on a white canvas, and shrinking
 * by whole blocks with a rounded mean. Small pictures with hand-computed values fix the edge
 * cases, and a random comparison then recomputes the block means independently.
 */
#include <gtest/gtest.h>

#include <random>

#include "pictures/RgbPicture.h"

namespace vesk {
namespace {

// Fills pixels row by row with equal channels. Fewer values than pixels leave the rest white; more
// than w * h would write past the end of the vector.
RgbPicture greys(int w, int h, std::initializer_list<int> values) {
    RgbPicture p = RgbPicture::white(w, h);
    std::size_t i = 0;
    for (int v : values) {
        p.rgb[i] = p.rgb[i + 1] = p.rgb[i + 2] = static_cast<uint8_t>(v);
        i += 3;
    }
    return p;
}

TEST(RgbPicture, NewPictureIsWhite) {
    const RgbPicture p = RgbPicture::white(3, 2);
    EXPECT_EQ(p.rgb, std::vector<uint8_t>(18, 255));
}

TEST(RgbPicture, CanvasPadsWithWhiteAndCutsOff) {
    RgbPicture src = greys(3, 1, {10, 20, 30});
    // A copy is handed over, so src keeps its three pixels for the calls below.
    const RgbPicture wider = onCanvas(RgbPicture(src), 4, 2);
    EXPECT_EQ(wider.at(2, 0)[0], 30);
    EXPECT_EQ(wider.at(3, 0)[0], 255);
    EXPECT_EQ(wider.at(0, 1)[0], 255);
    const RgbPicture cut = onCanvas(RgbPicture(src), 2, 1);
    EXPECT_EQ(cut.rgb, (std::vector<uint8_t>{10, 10, 10, 20, 20, 20}));
    const RgbPicture padded = paddedTo(RgbPicture(src), 8);
    EXPECT_EQ(padded.width, 8);
    EXPECT_EQ(padded.height, 8);
    // A size that is already a multiple stays as it is, with no extra block added.
    EXPECT_EQ(paddedTo(RgbPicture::white(16, 8), 8).width, 16);
}

TEST(RgbPicture, DownscaleIsTheBlockMeanRoundedHalfUp) {
    // 2 x 2 blocks: sums 1 (0.25 -> 0), 2 (0.5 -> 1), 6 (1.5 -> 2), 1020 (255).
    const RgbPicture src = greys(8, 2, {0, 0, 1, 1, 2, 2, 255, 255,
                                         0, 1, 0, 0, 1, 1, 255, 255});
    const RgbPicture d = downscaledBy(src, 2);
    ASSERT_EQ(d.width, 4);
    ASSERT_EQ(d.height, 1);
    EXPECT_EQ(d.rgb, (std::vector<uint8_t>{0, 0, 0, 1, 1, 1, 2, 2, 2, 255, 255, 255}));
}

TEST(RgbPicture, DownscaleByTwentyAveragesEachBlockPerChannel) {
    RgbPicture src = RgbPicture::white(40, 20);
    // Left block: 200 pixels red 0, 200 pixels red 1 -> 0.5 rounds up to 1; green all 10.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            uint8_t* p = src.at(x, y);
            p[0] = y < 10 ? 0 : 1;
            p[1] = 10;
            p[2] = static_cast<uint8_t>(x == 0 && y == 0 ? 55 : 0);  // 55/400 -> 0
        }
    const RgbPicture d = downscaledBy(src, 20);
    // The right block was never touched, so it stays pure white.
    EXPECT_EQ(d.rgb, (std::vector<uint8_t>{1, 10, 0, 255, 255, 255}));
    // Width 3 does not divide by 2, and a partial block is refused rather than averaged.
    EXPECT_THROW(downscaledBy(RgbPicture::white(3, 2), 2), std::invalid_argument);
}

TEST(RgbPicture, DownscaleMatchesTheBlockMeanForAnyFactor) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 rng(99);
    for (int k : {2, 3, 5, 20}) {
        const int w = k * 7, h = k * 4;
        RgbPicture src = RgbPicture::white(w, h);
        for (auto& v : src.rgb) v = static_cast<uint8_t>(rng());
        const RgbPicture d = downscaledBy(src, k);
        ASSERT_EQ(d.width, 7);
        ASSERT_EQ(d.height, 4);
        for (int ty = 0; ty < 4; ++ty)
            for (int tx = 0; tx < 7; ++tx)
                for (int c = 0; c < 3; ++c) {
                    unsigned sum = 0;
                    for (int y = 0; y < k; ++y)
                        for (int x = 0; x < k; ++x) sum += src.at(tx * k + x, ty * k + y)[c];
                    const unsigned area = static_cast<unsigned>(k * k);
                    // Adding half the area before dividing rounds halves up: for k = 2 a sum of 2
                    // gives (2 + 2) / 4 = 1. For k = 3 a sum of 4 gives 8 / 9 = 0 and 5 gives 1.
                    ASSERT_EQ(d.at(tx, ty)[c], (sum + area / 2) / area) << "k " << k;
                }
    }
}

} // namespace
} // namespace vesk
