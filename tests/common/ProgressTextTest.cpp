// The bar's texts during the copy to the card: the bytes and, after a while, the time left.
#include <gtest/gtest.h>

#include "common/ProgressText.h"

namespace vesk {
namespace {

using std::chrono::milliseconds;
constexpr std::uintmax_t MB = std::uintmax_t{1} << 20;

TEST(ProgressText, BytesThenTheTimeLeftAfterTwoSeconds) {
    struct Case {
        std::uintmax_t done, total;
        long long ms;
        const char* text;
    } cases[] = {
        {0, 64 * MB, 0, "0.0 MB / 64.0 MB"},
        {0, 0, 0, "0.0 MB / 0.0 MB"},                           // nothing to write
        {MB / 2, 3 * MB / 2, 500, "0.5 MB / 1.5 MB"},
        {MB - 1, MB, 100, "0.9 MB / 1.0 MB"},                   // rounded down: never more than kept
        {10 * MB - 1, 10 * MB - 1, 100, "9.9 MB / 9.9 MB"},     // the same rounding: full ends equal
        {8 * MB, 64 * MB, 1999, "8.0 MB / 64.0 MB"},            // before 2 s: no time left
        {8 * MB, 64 * MB, 2000, "8.0 MB / 64.0 MB、残り 約 14 秒"},  // 56 MB at 4 MB/s
        {8 * MB, 64 * MB, 2001, "8.0 MB / 64.0 MB、残り 約 15 秒"},  // 14.007 s: rounded up
        {0, 64 * MB, 5000, "0.0 MB / 64.0 MB"},                 // no rate yet
        {64 * MB, 64 * MB, 30000, "64.0 MB / 64.0 MB"},         // done: nothing left to tell
        {63 * MB, 64 * MB, 63000, "63.0 MB / 64.0 MB、残り 約 1 秒"},
        {1, 4096 * MB, 3000, "0.0 MB / 4096.0 MB、残り 約 12884901885 秒"},  // no overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(copyProgressText(c.done, c.total, milliseconds(c.ms)), c.text) << c.done << " " << c.total << " " << c.ms;
}

TEST(ProgressText, TimeLeftIsTheRateSoFarRoundedUp) {
    struct Case {
        std::uintmax_t done, total;
        long long ms;
        long long left;  // -1: none
    } cases[] = {
        {MB, 2 * MB, 2000, 2},         {MB, 2 * MB, 2500, 3},  // 2.5 s rounded up
        {3 * MB, 4 * MB, 3000, 1},     {3 * MB, 4 * MB, 2999, 1},  // 0.9997 s rounded up
        {MB, MB, 5000, -1},            {2 * MB, MB, 5000, -1},  // more than planned: none
        {0, MB, 5000, -1},             {1, 2, 2000, 2},        {MB, 2 * MB, 1999, -1},  // before 2 s
    };
    for (const Case& c : cases) {
        const auto left = timeLeft(c.done, c.total, milliseconds(c.ms));
        if (c.left < 0)
            EXPECT_FALSE(left) << c.done << " " << c.total << " " << c.ms;
        else
            EXPECT_EQ(left, std::chrono::seconds(c.left)) << c.done << " " << c.total << " " << c.ms;
    }
}

} // namespace
} // namespace vesk
