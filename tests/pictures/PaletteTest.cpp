#include <gtest/gtest.h>

#include <random>

#include "pictures/Palette.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

// The palette as a plain linear scan over the assigned positions, with the nearest colour
// (lowest position on ties) once all 255 are taken: the reference the fast table must match.
struct LinearPalette {
    std::vector<uint16_t> colours{0};
    int approximated = 0;
    int index(uint8_t r, uint8_t g, uint8_t b) {
        const uint16_t c = static_cast<uint16_t>((r >> 3) | (g >> 3) << 5 | (b >> 3) << 10);
        for (std::size_t i = 1; i < colours.size(); ++i)
            if (colours[i] == c) return static_cast<int>(i);
        if (colours.size() < 256) {
            colours.push_back(c);
            return static_cast<int>(colours.size() - 1);
        }
        ++approximated;
        int best = 1, bestD = 1 << 30;
        for (std::size_t i = 1; i < colours.size(); ++i) {
            const int dr = (c & 31) - (colours[i] & 31), dg = (c >> 5 & 31) - (colours[i] >> 5 & 31),
                      db = (c >> 10 & 31) - (colours[i] >> 10 & 31);
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestD) bestD = d, best = static_cast<int>(i);
        }
        return best;
    }
};

TEST(Palette, FifteenBitColourDropsTheLowBits) {
    EXPECT_EQ(colour15(200, 100, 50), colour15(207, 103, 55));
    EXPECT_NE(colour15(200, 100, 50), colour15(208, 100, 50));
    EXPECT_EQ(colour15(255, 0, 0), 0x001F);
    EXPECT_EQ(colour15(0, 255, 0), 0x03E0);
    EXPECT_EQ(colour15(0, 0, 255), 0x7C00);
    EXPECT_EQ(colour15(255, 255, 255), 0x7FFF);
}

TEST(Palette, PositionsInFirstUseOrderFromOne) {
    Palette p;
    EXPECT_EQ(p.index(200, 100, 50), 1);
    EXPECT_EQ(p.index(207, 103, 55), 1);  // same 15-bit colour
    EXPECT_EQ(p.index(0, 0, 0), 2);
    EXPECT_EQ(p.index(255, 255, 255), 3);
    EXPECT_EQ(p.index(0, 0, 0), 2);
    EXPECT_EQ(p.count(), 3);
    EXPECT_EQ(p.colourAt(0), 0);
    EXPECT_EQ(p.colourAt(2), 0);
    p.reset();
    EXPECT_EQ(p.count(), 0);
    EXPECT_EQ(p.index(0, 0, 0), 1);
}

TEST(Palette, FileIs512BytesWithEntryZeroEmpty) {
    Palette p;
    p.index(0, 0, 0);  // 15-bit 0x0000 at position 1
    p.index(255, 0, 0);
    const std::string file = p.fileBytes();
    ASSERT_EQ(file.size(), 512u);
    EXPECT_EQ(test::hexOf(file.substr(0, 8)), "00 00 00 00 1F 00 00 00");
    EXPECT_EQ(file.substr(6), std::string(506, '\0'));
}

TEST(Palette, MoreThan255ColoursMapToTheNearestWithoutGrowing) {
    Palette p;
    // 255 greys of distinct 15-bit values would need 32 levels; use colours with distinct
    // red and green parts instead: r = i % 32, g = i / 32.
    for (int i = 0; i < 255; ++i) ASSERT_EQ(p.index(static_cast<uint8_t>((i % 32) << 3), static_cast<uint8_t>((i / 32) << 3), 0), i + 1);
    EXPECT_EQ(p.approximated(), 0u);
    // The 256th colour (r 31, g 7) is nearest to (r 30, g 7) at position 255 and (r 31, g 6)
    // at position 224: both at distance 1, the lower position wins.
    EXPECT_EQ(p.index(31 << 3, 7 << 3, 0), 224);
    EXPECT_EQ(p.count(), 255);
    // Pure blue: black at position 1 is nearest; each approximated pixel is counted.
    EXPECT_EQ(p.index(0, 0, 255), 1);
    EXPECT_EQ(p.index(0, 0, 255), 1);
    EXPECT_EQ(p.approximated(), 3u);
    EXPECT_EQ(p.fileBytes().size(), 512u);
}

TEST(Palette, DirectTableGivesTheLinearScansAnswers) {
    // Many random colours (more than 255 distinct, so the nearest-colour rule is exercised
    // too), repeated often, against the linear reference.
    std::mt19937 rng(12345);
    Palette fast;
    LinearPalette slow;
    std::vector<std::array<uint8_t, 3>> colours;
    for (int i = 0; i < 400; ++i)
        colours.push_back({static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())});
    for (int i = 0; i < 20000; ++i) {
        const auto& c = colours[rng() % (i < 5000 ? 200 : colours.size())];
        ASSERT_EQ(fast.index(c[0], c[1], c[2]), slow.index(c[0], c[1], c[2])) << "step " << i;
    }
    EXPECT_EQ(fast.approximated(), static_cast<uint64_t>(slow.approximated));
    EXPECT_GT(slow.approximated, 0);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(fast.colourAt(i), i < static_cast<int>(slow.colours.size()) ? slow.colours[i] : 0);
}

TEST(Palette, IndexGridRunsRowsTopToBottom) {
    RgbPicture pic = RgbPicture::white(2, 2);
    uint8_t* p = pic.at(1, 0);
    p[0] = p[1] = p[2] = 0;  // top right black
    Palette palette;
    EXPECT_EQ(indexGrid(pic, palette), (std::vector<uint8_t>{1, 2, 1, 1}));
}

TEST(Palette, GreyPicturesIndexAsTheirRgbForm) {
    // A palette already holding colours, filled up by the grey values so that later greys
    // are approximated: the grey picture gives the indices, palette and count its RGB form
    // gives.
    std::mt19937 rng(3);
    GreyPicture grey;
    grey.width = 97, grey.height = 41;
    for (int i = 0; i < grey.width * grey.height; ++i) grey.grey.push_back(static_cast<uint8_t>(rng() % 256));
    for (int filled : {0, 200, 240, 255}) {
        SCOPED_TRACE(filled);
        Palette fromGrey, fromRgb;
        for (int i = 0; i < filled; ++i) {
            const auto r = static_cast<uint8_t>(8 * (i % 32)), g = static_cast<uint8_t>(8 * (i / 32));
            fromGrey.index(r, g, 8);
            fromRgb.index(r, g, 8);
        }
        EXPECT_EQ(indexGrid(grey, fromGrey), indexGrid(rgbOf(GreyOrRgb(grey)), fromRgb));
        EXPECT_EQ(fromGrey.approximated(), fromRgb.approximated());
        EXPECT_EQ(fromGrey.fileBytes(), fromRgb.fileBytes());
        if (filled >= 240) {
            EXPECT_GT(fromGrey.approximated(), 0u);
        }
    }
}

} // namespace
} // namespace vesk
