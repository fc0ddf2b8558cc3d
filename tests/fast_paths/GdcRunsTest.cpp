#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "pictures/GdcCodec.h"

namespace vesk {
namespace {

// The coder as the format describes it, one pixel at a time: greedy runs of at most 127.
std::string codedPixels(const std::vector<uint8_t>& p) {
    std::string out;
    for (std::size_t i = 0; i < p.size();) {
        std::size_t run = 1;
        while (run < 127 && i + run < p.size() && p[i + run] == p[i]) ++run;
        if (run >= 2 || p[i] == 0 || p[i] >= 0x80) out += static_cast<char>(0x80 + run);
        out += static_cast<char>(p[i]);
        i += run;
    }
    return out + '\0';
}

// Runs of every length around the eight-byte steps of the coder's run search and around
// its limit of 127, at the start, in the middle and at the end of the picture.
TEST(GdcRuns, CodesEveryRunLengthAsTheFormatSays) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<uint8_t> pixels;
        const std::size_t size = 8 * 8 * (1 + rng() % 6);
        while (pixels.size() < size) {
            const std::size_t lengths[] = {1, 2, 7, 8, 9, 15, 16, 17, 126, 127, 128, 129, 130, 255, 300};
            const std::size_t run = lengths[rng() % 15];
            const uint8_t v = static_cast<uint8_t>(rng() % 4 == 0 ? rng() : rng() % 3);
            pixels.insert(pixels.end(), std::min(run, size - pixels.size()), v);
        }
        const std::string file = gdcEncode(8, static_cast<int>(size / 8), pixels.data());
        ASSERT_EQ(file.substr(8), codedPixels(pixels)) << "trial " << trial;
    }
}

} // namespace
} // namespace vesk
