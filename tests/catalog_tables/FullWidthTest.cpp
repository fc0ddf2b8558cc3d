// The full-width mapping of area names, checked against code page 932 through iconv.
#include <gtest/gtest.h>

#include "common/fullwidth.h"
#include "common/text.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::hexOf;
using test::sjis;

// UTF-8 of one code point.
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes reach up to U+FFFF, enough for the forms used here, which end at U+FF9F.
        // U+FF21 splits into F, 3C and 21 and gives EF BC A1.
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

TEST(FullWidth, PrintableAsciiBecomesTheFullWidthFormsOfCodePage932) {
    // The space is checked by itself because its full-width form, U+3000, lies outside the run
    // U+FF01..U+FF5E. The loop reaches that run by a fixed offset: A is 41, 41 - 21 = 20, so
    // U+FF21.
    EXPECT_EQ(hexOf(toFullWidth(" ")), "81 40");
    for (char32_t c = 0x21; c <= 0x7E; ++c) {
        const std::string in(1, static_cast<char>(c));
        EXPECT_EQ(hexOf(toFullWidth(in)), hexOf(utf8ToSjis(utf8(0xFF01 + (c - 0x21))))) << in;
    }
}

TEST(FullWidth, CodePage932SpellingsOfTheFormsThatDifferFromJisX0208) {
    struct Case { const char* in; const char* hex; };
    // The bytes are spelled out because the test above takes its expected values from utf8ToSjis
    // and would pass if both conversions were wrong in the same way.
    const Case cases[] = {{"\"", "FA 57"}, {"'", "FA 56"}, {"-", "81 7C"}, {"~", "81 60"}, {"\\", "81 5F"}};
    for (const Case& c : cases) EXPECT_EQ(hexOf(toFullWidth(c.in)), c.hex) << c.in;
}

TEST(FullWidth, HalfWidthKatakanaAndPunctuationBecomeFullWidth) {
    // U+FF61..U+FF9F in order, as full-width characters.
    const char32_t full[] = {0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7,
                             0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8,
                             0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB,
                             0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD,
                             0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1,
                             0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF,
                             0x30F3, 0x309B, 0x309C};
    // 0x9F - 0x61 + 1 = 63. Without this check a dropped entry would shift the pairs after it and
    // let the loop read past the array.
    static_assert(sizeof(full) / sizeof(full[0]) == 63);
    for (int i = 0; i < 63; ++i) {
        const std::string half = utf8ToSjis(utf8(0xFF61 + i));
        ASSERT_EQ(half.size(), 1u);
        // Each character is converted alone, so the two sound marks at the end have no katakana to
        // join and become U+309B and U+309C.
        EXPECT_EQ(hexOf(toFullWidth(half)), hexOf(utf8ToSjis(utf8(full[i])))) << "U+FF" << std::hex << 0x61 + i;
    }
}

TEST(FullWidth, SoundMarksJoinTheKatakanaBeforeThemWhereAVoicedFormExists) {
    struct Case { const char* in; const char* out; };
    // A mark joins only the half-width katakana directly before it, and only once: in ｶﾞﾞ the
    // first mark is used up by ガ and the second stands alone. ｼﾞｮｳﾎｳ shrinks from six characters
    // to five, while its six bytes become ten.
    const Case cases[] = {
        {"ｶﾞ", "ガ"}, {"ﾄﾞ", "ド"}, {"ﾊﾟ", "パ"}, {"ﾎﾟ", "ポ"}, {"ﾎﾞ", "ボ"}, {"ｳﾞ", "ヴ"},
        {"ｱﾞ", "ア゛"},   // no voiced a: the mark stands alone
        {"ｶﾟ", "カ゜"},   // no semi-voiced ka
        {"ﾞ", "゛"}, {"ﾟ", "゜"}, {"Aﾞ", "Ａ゛"}, {"ｶﾞﾞ", "ガ゛"},
        {"ｼﾞｮｳﾎｳ", "ジョウホウ"},
    };
    for (const Case& c : cases) EXPECT_EQ(hexOf(toFullWidth(sjis(c.in))), hexOf(sjis(c.out))) << c.in;
}

TEST(FullWidth, DoubleByteCharactersAndOtherBytesStay) {
    struct Case { std::string in; std::string out; };
    // 表 is 95 5C and ソ is 83 5C, so the mapping has to step over both bytes of a character. Taken
    // singly, 5C would turn into 81 5F and break it. A lead byte with nothing after it is copied
    // unchanged.
    const Case cases[] = {
        {sjis("東A1"), sjis("東Ａ１")},
        {sjis("表"), sjis("表")},                  // second byte 5C is not a backslash
        {sjis("ソ") + "1", sjis("ソ１")},          // second byte 5C again
        {std::string("\x01\x7F", 2), std::string("\x01\x7F", 2)},
        {std::string("A\x93", 2), sjis("Ａ") + "\x93"},  // a lead byte cut off at the end
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(hexOf(toFullWidth(c.in)), hexOf(c.out)) << hexOf(c.in);
}

} // namespace
} // namespace vesk
