#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/CatalogTable.h"

namespace vesk {
namespace {

// The export reads only the first field of each full-text line; it must be the field the
// full split gives, Shift-JIS lead bytes, NULs and missing tabs included.
TEST(FirstField, IsFieldZeroOfTheSplit) {
    const std::vector<std::string> lines = {
        "",
        "123",
        "123\tabc\tdef",
        "\tfirst empty",
        std::string("\x83\x09\t2", 4),          // a lead byte takes the tab after it
        std::string("12\0\t34", 6),             // a NUL ends the text
        std::string("\0", 1),
        "45\x81",                               // a lead byte at the very end
        std::string("\x82\xA0\x82\xA0\t7\t\t", 8),
        "trailing\t",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(std::string(FirstField(line)), SplitFields(line).front());
    }
}

} // namespace
} // namespace vesk
