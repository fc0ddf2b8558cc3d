// Default colours, the colour mask and the 54-byte colour file.
#include <gtest/gtest.h>

#include "colour_editor/CheckColours.h"
#include "colour_editor/ColourFile.h"
#include "tests/support/TestSupport.h"

namespace pellaro {
namespace {

using vesk::test::hexBytes;
using vesk::test::hexOf;

// Each entry is six bytes, back then text, red first. Colour 1 is 0x4A94FF, which masks to
// 0x4890F8 and is stored as F8 90 48, followed by black text.
TEST(CheckColours, DefaultFileIsTheHandheldsDefaultTable) {
    const std::string expected = hexBytes(
        "F8 90 48 00 00 00 F8 00 F8 00 00 00 F8 F0 00 00 00 00 "
        "00 B0 48 00 00 00 00 B0 F8 00 00 00 98 50 98 00 00 00 "
        "00 00 F8 00 00 00 00 F8 00 00 00 00 F8 00 00 00 00 00");
    const std::string file = buildColourFile(defaultCheckColours());
    ASSERT_EQ(file.size(), kColourFileSize);
    EXPECT_EQ(hexOf(file), hexOf(expected));
}

// Every channel is ANDed with 0xF8, so 0x4A becomes 0x48 and 0x94 becomes 0x90.
TEST(CheckColours, MaskKeepsFiveHighBitsOfEachChannelAndDropsHigherBits) {
    struct Case { ColourValue in, out; };
    const Case cases[] = {
        {0xFFFFFF, 0xF8F8F8},   // white
        {0x1F8F8F8, 0xF8F8F8},  // above 24 bits
        {0x070707, 0x000000},   // low bits only
        {0x4A94FF, 0x4890F8},   // default colour 1
        {0xFFFFFFFF, 0xF8F8F8},
    };
    for (const Case& c : cases) EXPECT_EQ(masked(c.in), c.out) << std::hex << c.in;
}

TEST(CheckColours, ChannelsInWindowsOrder) {
    // Red sits in the lowest byte: 1 + (2 << 8) + (3 << 16) gives 0x030201.
    const ColourValue c = colourOf(1, 2, 3);
    EXPECT_EQ(c, 0x030201u);
    EXPECT_EQ(redOf(c), 1);
    EXPECT_EQ(greenOf(c), 2);
    EXPECT_EQ(blueOf(c), 3);
}

TEST(CheckColours, FileEntriesFollowColourOrderBackThenText) {
    CheckColourSet set{};
    // All channels are multiples of 8 and at most 96, so the five-bit mask would not alter them
    // and each fits a signed char. Red varies in the back colour and green in the text, so swapped
    // entries or halves show up.
    for (int i = 0; i < kCheckColourCount; ++i)
        set[i] = CheckColour{colourOf(8 * i, 8, 16), colourOf(24, 32 + 8 * i, 40)};
    const std::string file = buildColourFile(set);
    ASSERT_EQ(file.size(), kColourFileSize);
    for (int i = 0; i < kCheckColourCount; ++i) {
        const std::string entry = file.substr(6 * i, 6);
        const std::string want{char(8 * i), 8, 16, 24, char(32 + 8 * i), 40};
        EXPECT_EQ(hexOf(entry), hexOf(want)) << "colour " << i + 1;
    }
}

} // namespace
} // namespace pellaro
