// Splitting check list CSV lines, quoting exported values, and the memo's line breaks.
#include <gtest/gtest.h>

#include "checklist/CsvFields.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using Fields = std::vector<std::string>;

TEST(SplitCsvFields, Table) {
    const std::string hyo = test::sjis("表");  // 95 5C: a second byte that is a backslash
    const std::string big(5000, 'x');
    struct Case { std::string line; Fields fields; };
    const Case cases[] = {
        {"", {""}},
        {"a,b,c", {"a", "b", "c"}},
        {"a,", {"a", ""}},
        {",,", {"", "", ""}},
        {" a , b ", {" a ", " b "}},                      // nothing trimmed
        {"\"a,b\",c", {"a,b", "c"}},                      // quoted comma
        {"\"a\"\"b\",c", {"a\"b", "c"}},                  // doubled quote
        {"\"\"\"\"", {"\""}},
        {"\"\",x", {"", "x"}},
        {"\"ab\"x,c", {"ab", "", "c"}},                  // any character after the closing quote is the separator
        {"\"ab\";c", {"ab", "c"}},
        {"\"ab\"", {"ab"}},
        {"\"ab\",", {"ab", ""}},
        {"\"ab,c", {"ab,c"}},                             // no closing quote: to the end of the line
        {"a\"b,c", {"a\"b", "c"}},                        // a quote inside an unquoted field is ordinary
        {"\"a\"" + hyo + "b", {"a", "b"}},                // a double-byte separator is skipped whole
        {"\x81,x", {"\x81,x"}},                           // a lead byte takes the comma as its second byte
        {"\"\x81\"\"", {"\x81\""}},                       // ... and the quote
        {hyo + "," + hyo, {hyo, hyo}},
        {"a,b,,,,,,,,,,", {"a", "b", "", "", "", "", "", "", "", "", "", ""}},  // ten appended commas
        {"\"ab\"\"cd\"\"\"", {"ab\"cd\""}},                // doubled quotes inside and last
        {"\"a\"\"" + hyo + "\",z", {"a\"" + hyo, "z"}},    // a double-byte character after a doubled quote
        {"\"" + big + "\"\"" + big + "\",y", {big + "\"" + big, "y"}},  // long fields
        {"\"" + big, {big}},
        {big + "," + big, {big, big}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCsvFields(c.line), c.fields) << test::hexOf(c.line);
}

TEST(CsvValue, QuotesOnlyWhatNeedsItAndReadsBack) {
    EXPECT_EQ(csvValue("plain"), "plain");
    EXPECT_EQ(csvValue(""), "");
    EXPECT_EQ(csvValue("a,b"), "\"a,b\"");
    EXPECT_EQ(csvValue("say \"hi\""), "\"say \"\"hi\"\"\"");
    const Fields values = {"a,b", "\"", "x\"y,z", "", "\"\"", test::sjis("東京,表"), ",", "end"};
    std::string line;
    for (const std::string& v : values) line += csvValue(v) + ",";
    Fields expected = values;
    expected.push_back("");  // after the trailing comma
    EXPECT_EQ(SplitCsvFields(line), expected);
}

TEST(MemoLineBreaks, Table) {
    const std::string hyo = test::sjis("表");
    struct Case { std::string memo; std::string expected; };
    const Case cases[] = {
        {test::sjis("1日目") + "\\n" + test::sjis("東A01"), test::sjis("1日目") + " " + test::sjis("東A01")},
        {"a\\Nb", "a b"},
        {"\\n\\n", "  "},
        {"a\\", "a\\"},
        {"a\\x", "a\\x"},
        {"\\\\n", "\\ "},
        {hyo + "n", hyo + "n"},                    // 表's second byte is no backslash of its own
        {hyo + "\\n", hyo + " "},
    };
    for (const Case& c : cases) EXPECT_EQ(memoLineBreaksToSpaces(c.memo), c.expected) << test::hexOf(c.memo);
}

} // namespace
} // namespace vesk
