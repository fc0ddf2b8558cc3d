/*
 * Pins down the text helpers with literal inputs and outputs: integer parsing, trimming,
 * fixed-width fields, Shift-JIS conversion, the split of a long message into box text and details,
 * and the wording of a failed allocation. Most Shift-JIS bytes are spelled as hex escapes, while
 * expected messages are plain UTF-8 literals, so the source must stay UTF-8. The tests share no
 * state and may run in any order.
 */
#include <gtest/gtest.h>

#include "common/ConfirmedRun.h"
#include "common/ErrorText.h"
#include "common/errors.h"
#include "common/prompts.h"
#include "common/text.h"
#include "tests/support/TestSupport.h"

using namespace vesk;

TEST(Parse, AcceptedForms) {
    struct Case { const char* text; int32_t value; };
    // Hex fills all 32 bits and wraps, decimal does not: $FFFFFFFF is -1, and a minus sign before
    // it negates that to 1.
    const Case cases[] = {
        {"0", 0}, {"72", 72}, {"  72", 72}, {"72  ", 72}, {"72\t\r", 72}, {"+5", 5}, {"-7", -7},
        {"$1F", 31}, {"x1f", 31}, {"X1F", 31}, {"0x10", 16}, {"0X10", 16}, {"-$10", -16},
        {"$FFFFFFFF", -1}, {"-$FFFFFFFF", 1}, {"$80000000", INT32_MIN}, {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN}, {"007", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse(c.text), c.value);
    }
}

TEST(Parse, RejectedFormsCarryTheText) {
    // 2147483648 is one past INT32_MAX and fails although $80000000 is accepted; $100000000 needs
    // a 33rd bit. The last entry is a full-width digit in Shift-JIS.
    const char* cases[] = {"", "   ", "abc", "12a", "1 2", "+", "-", "$", "0x", "$G1", "2147483648",
                           "-2147483649", "$100000000", "1.5", "\x82\x50"};
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        try {
            parse(c);
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ConvertError& e) {
            // The subject is the input as given, untrimmed: three spaces come back as three
            // spaces.
            EXPECT_EQ(e.subject(), c);
            EXPECT_NE(e.message().find("は整数ではありません"), std::string::npos);
        }
    }
}

TEST(Parse, MessageShowsShiftJisFieldAsUtf8) {
    try {
        parse(std::string("\x82\x50\x82\x51"));  // full-width "１２"
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), "'１２' は整数ではありません");
    }
}

TEST(Text, TrimmedKeepsFullWidthSpaceAndLeadingSpaces) {
    EXPECT_EQ(trimmed("  ab \t\r\n"), "  ab");
    // The explicit length keeps the NULs in the input; trailing ones are trimmed like blanks.
    EXPECT_EQ(trimmed(std::string("ab\0\0", 4)), "ab");
    // 81 40 is the Shift-JIS full-width space, which counts as text.
    EXPECT_EQ(trimmed("ab\x81\x40"), "ab\x81\x40");
    EXPECT_TRUE(isBlank(" \t"));
    EXPECT_FALSE(isBlank("\x81\x40"));
}

TEST(Text, TextNCutsAndPads) {
    // The width includes a closing NUL, so 5 leaves room for four bytes of text. Comparing whole
    // strings checks the padding length too.
    EXPECT_EQ(textN("abc", 5), std::string("abc\0\0", 5));
    EXPECT_EQ(textN("abcdef", 5), std::string("abcd\0", 5));
    EXPECT_EQ(textN("abcd", 5), std::string("abcd\0", 5));
    // A cut may split a double-byte character.
    EXPECT_EQ(textN("\x82\xA0\x82\xA2", 4), std::string("\x82\xA0\x82\0", 4));
}

TEST(Text, SectionNamesCompareAsciiCaseOnly) {
    EXPECT_TRUE(sectionIs("*COMIKETGENRE", "*ComiketGenre"));
    EXPECT_FALSE(sectionIs("*ComiketGenre ", "*ComiketGenre"));
    EXPECT_FALSE(sectionIs("*Comiket", "*ComiketGenre"));
}

TEST(Text, DisplayConversionNeverFails) {
    EXPECT_EQ(sjisToUtf8("\x8C\x8E"), "月");
    // A double-byte character split by a cut shows a replacement character.
    EXPECT_EQ(sjisToUtf8("a\x8C"), "a\xEF\xBF\xBD");
    EXPECT_EQ(utf8ToSjis("ジャンル未設定"),
              "\x83\x57\x83\x83\x83\x93\x83\x8B\x96\xA2\x90\xDD\x92\xE8");
}

TEST(BoxText, LongMessagesMoveToTheDetails) {
    // As many lines as fit, numbered 1, 2, ...; the box shows one line fewer and the cut mark.
    std::string fullBox = "1", shownOfLonger = "1";
    for (std::size_t k = 2; k <= kBoxLines; ++k) {
        fullBox += "\r\n" + std::to_string(k);
        if (k < kBoxLines) shownOfLonger += "\r\n" + std::to_string(k);
    }
    // Only one byte is left after the a's, and あ takes three in UTF-8, so the cut must fall before
    // it.
    const std::string longLine = std::string(kBoxBytes - 1, 'a') + "あい";  // cut inside no character
    struct Case {
        std::string text;
        std::string shown;  // empty: the text itself, no details
    };
    // A first line that is too long is cut within itself; a later one that does not fit is dropped
    // whole, leaving "head" and the mark.
    const Case cases[] = {
        {"作業終了", ""},
        {fullBox, ""},
        {fullBox + "\r\nnext", shownOfLonger + "\xE2\x80\xA6"},
        {std::string(kBoxBytes, 'x'), ""},
        {longLine, std::string(kBoxBytes - 1, 'a') + "\xE2\x80\xA6"},
        {longLine + "\r\nnext", std::string(kBoxBytes - 1, 'a') + "\xE2\x80\xA6"},
        {"head\r\n" + longLine, "head\xE2\x80\xA6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const BoxText t = boxText(c.text);
        if (c.shown.empty()) {
            EXPECT_EQ(t.shown, c.text);
            EXPECT_TRUE(t.details.empty());
        } else {
            EXPECT_EQ(t.shown, c.shown);
            // The details repeat the whole message, not just the part cut off.
            EXPECT_EQ(t.details, c.text);
        }
    }
}

// A failed allocation anywhere in a job ends it with the program's own words, in the box and
// in the result, as any other error would.
TEST(ErrorText, AFailedAllocationIsReportedInTheProgramsWords) {
    for (const ErrorStyle style : {ErrorStyle::Window, ErrorStyle::Console}) {
        EXPECT_EQ(errorText(std::bad_alloc(), style), "メモリが足りません");
        // bad_array_new_length derives from bad_alloc; the subject passed with it must not show in
        // the text.
        EXPECT_EQ(errorText(std::bad_array_new_length(), style, "subject"), "メモリが足りません");
    }
    test::ScriptedPrompts prompts;
    // The return type is spelled out because a body that only throws would deduce void.
    const RunResult result = runConfirmed(prompts, ErrorStyle::Console, {}, "start?", []() -> std::string {
        throw std::bad_alloc();
    });
    EXPECT_EQ(result.outcome, RunOutcome::Failed);
    EXPECT_EQ(result.message, "メモリが足りません");
    // Stops the test here if nothing was shown, since messages[0] below would then be out of
    // range.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(prompts.messages[0].text, "メモリが足りません");
}
