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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitLines(c.text), c.lines);
    }
}
