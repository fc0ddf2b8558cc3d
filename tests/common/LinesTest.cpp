#include <gtest/gtest.h>

#include "common/lines.h"

using namespace vesk;

TEST(LineReader, LineRules) {
    struct Case { std::string text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},                 // last line without a break
        {"a\rb\n", {"ab"}},                   // lone CR dropped
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\n\x1A" "b\n", {"a"}},             // Ctrl-Z ends the file
        {"a\nxy\x1Az\n", {"a", "xy"}},
        {"\n", {""}},
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {"a\r\r\nb", {"a", "b"}},
        {"\r\n\r", {"", ""}},
        {"a\rb\r\nc\r\n", {"ab", "c"}},
        {"a\r\x1A", {"a"}},
        {"\r\x1A", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitLines(c.text), c.lines);
        // Lines copied out and lines viewed give the same text.
        LineReader reader(c.text);
        std::vector<std::string> copied;
        for (std::string line; reader.next(line);) copied.push_back(line);
        EXPECT_EQ(copied, c.lines);
    }
}
