// Reading the COLOR lines of a check list CSV.
#include <gtest/gtest.h>

#include <vector>

#include "colour_editor/ColorLines.h"
#include "common/errors.h"
#include "tests/support/TestSupport.h"

namespace pellaro {
namespace {

// Collects what the reader hands to its callback, in order. If the reader throws, the lines
// gathered so far are lost with the local vector.
std::vector<ColorLine> readAll(std::string_view content) {
    std::vector<ColorLine> got;
    readColorLines(content, [&](const ColorLine& c) { got.push_back(c); });
    return got;
}

TEST(ColorLines, ColourLinesInAnyLetterCase) {
    // The digits are hexadecimal with red in the low byte: 4a94ff has red ff, green 94 and blue
    // 4a, which mask to 248, 144, 72. A short "ff" is therefore pure red.
    struct Case { const char* line; int entry; ColourValue back; };
    const Case cases[] = {
        {"Color,1,4a94ff", 1, colourOf(248, 144, 72)},
        {"COLOR,2,4A94FF", 2, colourOf(248, 144, 72)},
        {"color,9,ff", 9, colourOf(248, 0, 0)},
        {"cOlOr,5,1F8F8F8", 5, colourOf(248, 248, 248)},  // bits above 24 dropped
        {"COLOR,3,0", 3, 0},
        {"COLOR,4,00ff00,ignored,more", 4, colourOf(0, 248, 0)},
        {"COLOR,6,ff0000 ", 6, colourOf(0, 0, 248)},  // trailing blank trimmed like any number
    };
    for (const Case& c : cases) {
        const auto got = parseColorLine(c.line);
        ASSERT_TRUE(got) << c.line;
        EXPECT_EQ(*got, (ColorLine{c.entry, c.back})) << c.line;
    }
}

// These give an empty result and not an exception. A bare "COLOR" has no colour either, but the
// missing entry number settles it first.
TEST(ColorLines, LinesThatAreNotColourLinesAreIgnored) {
    const char* const lines[] = {
        "",
        "CATAROM,100,ComicMarket78,Windows",
        "Color ,1,ff",          // blank in field 0
        " COLOR,1,ff",
        "\"COLOR\",1,ff",       // quotes have no meaning here
        "COLORS,1,ff",
        "COLO,1,ff",
        "COLOR",                // no entry number
        "Circle,1,2,3,4,5,6,7",
        "12,0,3,,,,\"memo\"",
    };
    for (const char* line : lines) EXPECT_FALSE(parseColorLine(line)) << line;
}

// The entry field is matched as exact text, so leading zeros, signs, blanks and quotes all
// disqualify it. It is checked before the colour, which is why "COLOR,-1,zz" does not throw.
TEST(ColorLines, EntryNumberMustBeExactlyOneToNine) {
    // Such a line names no entry and is ignored, even when its colour is not a number.
    for (const char* line : {"COLOR,0,ff", "COLOR,10,ff", "COLOR,01,ff", "COLOR, 1,ff", "COLOR,1 ,ff",
                             "COLOR,,ff", "COLOR,a,ff", "COLOR,\"1\",ff", "COLOR,-1,zz", "COLOR,+1,ff"})
        EXPECT_FALSE(parseColorLine(line)) << line;
}

// Once the entry is valid, a bad colour is an error and no longer ignored. The message puts a '$'
// before the field as it was written, so "$ff" is shown with two, and a missing field looks the
// same as an empty one.
TEST(ColorLines, BadColourFieldThrowsWithDollarDigits) {
    struct Case { const char* line; const char* shown; };
    const Case cases[] = {
        {"COLOR,1,", "'$' は整数ではありません"},
        {"COLOR,1", "'$' は整数ではありません"},
        {"COLOR,1,zz", "'$zz' は整数ではありません"},
        {"COLOR,1,$ff", "'$$ff' は整数ではありません"},
        {"COLOR,1,0xff", "'$0xff' は整数ではありません"},
        {"COLOR,1, ff", "'$ ff' は整数ではありません"},
        {"COLOR,1,-ff", "'$-ff' は整数ではありません"},
        {"COLOR,1,\"ff\"", "'$\"ff\"' は整数ではありません"},
    };
    for (const Case& c : cases) {
        try {
            parseColorLine(c.line);
            // Reached only when nothing was thrown; without it, a line that was accepted would
            // pass the test unnoticed.
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const vesk::ConvertError& e) {
            EXPECT_EQ(e.message(), c.shown) << c.line;
        }
    }
}

TEST(ColorLines, ShiftJisBytesInBadFieldAreShownConverted) {
    try {
        parseColorLine("COLOR,1," + vesk::test::sjis("赤"));
        ADD_FAILURE() << "no error";
    } catch (const vesk::ConvertError& e) {
        EXPECT_EQ(e.message(), "'$赤' は整数ではありません");
    }
}

// Entry 1 is reported twice, since the reader neither merges nor sorts; a caller that stores each
// line ends up with the later colour. Entry 12 is skipped without ending the read.
TEST(ColorLines, WholeFileAppliesColourLinesInOrder) {
    const std::string csv =
        "CATAROM,100,ComicMarket78,Windows\r\n"
        "Color,1,4a94ff\r\n"
        "COLOR,2,ff00ff,extra\r\n"
        "1234,1,,,\r\n"
        "color,1,00ff00\r\n"
        "COLOR,12,ffffff\r\n"
        "COLOR,9,1F8F8F8";  // last line without a break
    const std::vector<ColorLine> want = {
        {1, colourOf(248, 144, 72)}, {2, colourOf(248, 0, 248)}, {1, colourOf(0, 248, 0)}, {9, 0xF8F8F8}};
    EXPECT_EQ(readAll(csv), want);
}

TEST(ColorLines, BadColourStopsReadingAfterEarlierLinesWereApplied) {
    const std::string csv = "COLOR,1,ff\r\nCOLOR,2,fg\r\nCOLOR,3,ff\r\n";
    std::vector<ColorLine> got;
    EXPECT_THROW(readColorLines(csv, [&](const ColorLine& c) { got.push_back(c); }), vesk::ConvertError);
    EXPECT_EQ(got, (std::vector<ColorLine>{{1, colourOf(248, 0, 0)}}));
}

TEST(ColorLines, CtrlZEndsTheText) {
    // The literal is split after \x1A because a hex escape takes every hex digit that follows, and
    // the C of COLOR is one.
    EXPECT_EQ(readAll("COLOR,1,ff\r\n\x1A" "COLOR,2,ff\r\n"), (std::vector<ColorLine>{{1, colourOf(248, 0, 0)}}));
}

} // namespace
} // namespace pellaro
