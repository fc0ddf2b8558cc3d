/*
 * Checks a run-length picture format from both sides: exact bytes for small pictures, round trips
 * for random ones, and refusal of damaged files. A file has an 8-byte header with a 4-byte length,
 * then width and height in two bytes each, low byte first. After it come the codes and a closing
 * 00. A byte with the high bit set is a run whose low seven bits count the pixels and whose next
 * byte is the index; any other nonzero byte is one pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <random>

#include "common/errors.h"
#include "pictures/GdcCodec.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::hexBytes;
using test::hexOf;

// The coded bytes between the header and the end code.
std::string codesOf(const std::vector<uint8_t>& pixels) {
    const std::string file = gdcEncode(static_cast<int>(pixels.size()), 1, pixels.data());
    // Drops 8 header bytes in front and the one-byte end code, 9 in total.
    return file.substr(8, file.size() - 9);
}

std::vector<uint8_t> repeat(std::size_t n, uint8_t v) { return std::vector<uint8_t>(n, v); }

// 64 pixels are 0x40, plus the run bit 0x80 gives C0. Header 8, run 2 and end code 1 make the
// length 11, or 0B.
TEST(GdcCodec, EightByEightOfIndexOneIsTheElevenByteFile) {
    const std::vector<uint8_t> pixels = repeat(64, 1);
    EXPECT_EQ(hexOf(gdcEncode(8, 8, pixels.data())), "0B 00 00 00 08 00 08 00 C0 01 00");
}

// A run holds at most 127 pixels, so 130 splits into FF and 83 (127 + 3). Index 0 and indices from
// 0x80 cannot stand alone, since they would read as the end code or a run.
TEST(GdcCodec, CodesRunsAndSinglePixels) {
    struct Case { const char* what; std::vector<uint8_t> pixels; const char* codes; };
    const std::vector<Case> cases = {
        {"130 of index 3: a full run, then a run of 3", repeat(130, 3), "FF 03 83 03"},
        {"128 of index 7: a full run, then a single pixel", repeat(128, 7), "FF 07 07"},
        {"127 exactly", repeat(127, 9), "FF 09"},
        {"a lone pixel of 200 needs a run code", {200}, "81 C8"},
        {"a lone pixel of 5 is its own byte", {5}, "05"},
        {"a lone pixel of 0 needs a run code", {0}, "81 00"},
        {"a lone 0x7F is its own byte, a lone 0x80 is not", {0x7F, 0x80}, "7F 81 80"},
        {"mixed", {1, 2, 2, 9}, "01 82 02 09"},
        {"runs of zeros", {0, 0, 0}, "83 00"},
    };
    for (const Case& c : cases) EXPECT_EQ(hexOf(codesOf(c.pixels)), c.codes) << c.what;
}

TEST(GdcCodec, RunContinuesAcrossRowEnds) {
    // 8 x 2: the last 3 pixels of row 0 and the first 5 of row 1 are one run.
    std::vector<uint8_t> pixels = {1, 2, 1, 2, 1, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3};
    const std::string file = gdcEncode(8, 2, pixels.data());
    EXPECT_EQ(hexOf(file.substr(8)), "01 02 01 02 01 88 04 83 03 00");
    // The file is 18 bytes long, so the lowest length byte holds the whole length.
    EXPECT_EQ(static_cast<uint8_t>(file[0]), file.size());
}

TEST(GdcCodec, RoundTripsRandomPictures) {
    // A fixed seed gives the same pictures on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int trial = 0; trial < 50; ++trial) {
        const int w = 8 * (1 + static_cast<int>(rng() % 20));
        const int h = 8 * (1 + static_cast<int>(rng() % 20));
        std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * h);
        // Long runs and noise, all 256 index values.
        uint8_t v = 0;
        for (auto& p : pixels) {
            if (rng() % 50 == 0) v = static_cast<uint8_t>(rng());
            p = (rng() % 4 == 0) ? static_cast<uint8_t>(rng()) : v;
        }
        const std::string file = gdcEncode(w, h, pixels.data());
        const GdcPicture back = gdcDecode(file, "x.gdc");
        ASSERT_EQ(back.width, w);
        ASSERT_EQ(back.height, h);
        ASSERT_EQ(back.indices, pixels);
        const GdcSummary summary = gdcScan(file, "x.gdc");
        ASSERT_EQ(summary.width, w);
        ASSERT_EQ(summary.height, h);
        ASSERT_EQ(summary.zeroPixels, static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), 0)));
        // The casts to uint8_t stop bytes from 0x80 up being sign-extended where char is signed.
        const uint32_t length = static_cast<uint8_t>(file[0]) | static_cast<uint8_t>(file[1]) << 8 |
                                static_cast<uint8_t>(file[2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(file[3])) << 24;
        ASSERT_EQ(length, file.size());
    }
}

TEST(GdcCodec, DecoderRefusesDamagedFiles) {
    const std::vector<uint8_t> pixels = repeat(64, 1);
    const std::string good = gdcEncode(8, 8, pixels.data());  // 0B 00 00 00 08 00 08 00 C0 01 00
    struct Case { const char* what; std::string bytes; };
    // Apart from the wrong-length case, the hex cases carry a length that matches their real size,
    // so the named damage is what must be noticed. BF codes 63 pixels where 64 are needed.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"header only", good.substr(0, 6)},
        {"length field disagrees", hexBytes("0C 00 00 00 08 00 08 00 C0 01 00")},
        {"no end code", hexBytes("0A 00 00 00 08 00 08 00 C0 01")},
        {"run value missing", hexBytes("09 00 00 00 08 00 08 00 C0")},
        {"too many pixels", hexBytes("0D 00 00 00 08 00 08 00 C0 01 01 01 00")},
        {"too few pixels", hexBytes("0B 00 00 00 08 00 08 00 BF 01 00")},
        {"run of length 0", hexBytes("0D 00 00 00 08 00 08 00 80 01 C0 01 00")},
        {"bytes after the end code", hexBytes("0C 00 00 00 08 00 08 00 C0 01 00 00")},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(gdcDecode(c.bytes, "bad.gdc"), FormatError) << c.what;
        // The scan must be as strict as the full decoder.
        EXPECT_THROW(gdcScan(c.bytes, "bad.gdc"), FormatError) << c.what;
    }
    EXPECT_NO_THROW(gdcDecode(good, "good.gdc"));
    EXPECT_EQ(gdcScan(good, "good.gdc").zeroPixels, 0u);
}

} // namespace
} // namespace vesk
