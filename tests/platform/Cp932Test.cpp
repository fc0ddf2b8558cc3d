// CP932 gives the same bytes on both systems: the code points where Windows' code page and
// glibc's iconv part, the bytes that are no character, and ordinary text.
#include <gtest/gtest.h>

#include "platform/Cp932.h"

using namespace vesk::platform;

TEST(Cp932, EncodesAsIconvWhereTheSystemsPart) {
    struct Case { const char* utf8; const char* cp932; };  // cp932 nullptr: no CP932 form
    const Case cases[] = {
        {"\u301C", "\x81\x60"}, {"\u2212", "\x81\x7C"}, {"\u2014", "\x81\x5C"}, {"\u2016", "\x81\x61"},
        {"\u00A2", "\x81\x91"}, {"\u00A3", "\x81\x92"}, {"\u00AC", "\x81\xCA"}, {"\u00A5", "\x5C"},
        {"\u203E", "\x7E"},     {"\u0080", nullptr},    {"\uF8F0", nullptr},    {"\uF8F1", nullptr},
        {"\uF8F2", nullptr},    {"\uF8F3", nullptr},
        // Ordinary text around them, and what has no form at all.
        {"A\u301C\u30AB", "A\x81\x60\x83\x4A"}, {"\uFF5E", "\x81\x60"}, {"\uFF0D", "\x81\x7C"},
        {"\u3042\u6F22", "\x82\xA0\x8A\xBF"}, {"\uFF71", "\xB1"}, {"\U0001F600", nullptr}, {"\xFF", nullptr},
        {"\xE3\x81", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const std::optional<std::string> got = utf8ToCp932(c.utf8);
        if (c.cp932) {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.cp932);
        } else {
            EXPECT_FALSE(got.has_value());
        }
    }
}

TEST(Cp932, DecodesAsIconvOneByteReplacedPerFault) {
    struct Case { std::string cp932; std::string utf8; };
    const Case cases[] = {
        {"\x81\x60", "\uFF5E"}, {"\x81\x7C", "\uFF0D"}, {"\x81\x5C", "\u2015"}, {"\x82\xA0\x8A\xBF", "\u3042\u6F22"},
        {"\xB1", "\uFF71"}, {"a\\~", "a\\~"},
        // Single bytes that are no character on either system.
        {"\x80", "\uFFFD"}, {"\xA0", "\uFFFD"}, {"\xFD", "\uFFFD"}, {"\xFE", "\uFFFD"}, {"\xFF", "\uFFFD"},
        {"\x80\x41", "\uFFFDA"}, {"\xA1\x80", "\uFF61\uFFFD"},
        // A character cut after its first byte, and a lead byte before no trail byte.
        {"\x82\xA0\x82", "\u3042\uFFFD"}, {"\x81\x20z", "\uFFFD z"}, {std::string("\x82\0", 2), std::string("\uFFFD\0", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cp932);
        EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8);
    }
}

TEST(Cp932, EveryEncodedCharacterDecodesBack) {
    // Hiragana, katakana and the first kanji row, through both directions.
    for (char32_t c : {U'\u3041', U'\u3093', U'\u30A1', U'\u30F6', U'\u4E9C', U'\u5F0C', U'\uFF10', U'\uFFE5'}) {
        std::string utf8;
        if (c < 0x800) utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else utf8 = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
        SCOPED_TRACE(utf8);
        const std::optional<std::string> bytes = utf8ToCp932(utf8);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(bytes->size(), 2u);
        EXPECT_EQ(cp932ToUtf8(*bytes), utf8);
    }
}
