// The day tables of a data tree: one L_Date.dat reader whose 16-bit values the image job
// reads signed and the import unsigned, and the L_Date.dat and L_DayTop.dat builders.
#include <gtest/gtest.h>

#include "cardformat/DayFiles.h"
#include "common/errors.h"
#include "pictures/DayTable.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::hexBytes;

TEST(DateFile, BuiltRecordsReadBackAsStored) {
    const std::string bytes = buildDateFile({{25, 8, 16, 6, 2}, {25, 8, 17, 0, 610}, {25, 8, 18, 1, 0xFFFE}});
    EXPECT_EQ(bytes, hexBytes("03 00 19 08 10 06 02 00 19 08 11 00 62 02 19 08 12 01 fe ff"));
    const DateFile file(bytes, "L_Date.dat");
    EXPECT_EQ(file.dayCount(), 3);
    EXPECT_EQ(file.firstCuts(3), (std::vector<uint16_t>{2, 610, 0xFFFE}));
}

// Each user keeps its reading of the same bytes.
TEST(DateFile, TheImageJobReadsSignedAndTheImportUnsigned) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> pictures;   // DayTable::dayStart
        std::vector<int32_t> import; // readFirstCutNumbers
    };
    const Case cases[] = {
        {"plain", hexBytes("02 00 19 08 10 06 02 00 19 08 11 00 62 02"), {2, 610}, {2, 610}},
        {"high cut number", hexBytes("01 00 19 08 10 06 00 80"), {-32768}, {32768}},
        {"no days", hexBytes("00 00"), {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseDayTable(c.bytes, "L_Date.dat").dayStart, c.pictures) << c.name;
        EXPECT_EQ(readFirstCutNumbers(c.bytes, "L_Date.dat"), c.import) << c.name;
    }
}

// A count with the high bit set: no days for the image job, too many days for the file for
// the import.
TEST(DateFile, ACountWithTheHighBitSet) {
    const std::string bytes = hexBytes("00 80 19 08 10 06 02 00");
    EXPECT_EQ(parseDayTable(bytes, "L_Date.dat").dayCount(), 0);
    try {
        readFirstCutNumbers(bytes, "L_Date.dat");
        FAIL() << "no error";
    } catch (const FormatError& e) {
        EXPECT_EQ(e.subject(), "L_Date.dat");
        EXPECT_NE(e.message().find("32768"), std::string::npos) << e.message();
    }
}

// A file shorter than its count: the import refuses before reading any day, the image job
// at the first record past the end; both name the file.
TEST(DateFile, AShortFileIsAnErrorNamingIt) {
    const std::string bytes = hexBytes("02 00 19 08 10 06 02 00");
    EXPECT_THROW(readFirstCutNumbers(bytes, "L_Date.dat"), FormatError);
    EXPECT_THROW(parseDayTable(bytes, "L_Date.dat"), FormatError);
    EXPECT_THROW(DateFile(hexBytes("02"), "L_Date.dat"), FormatError);
}

TEST(DayTopFile, BuiltEntriesReadBack) {
    const std::string bytes = buildDayTopFile({{0, 1000}, {1000, 0}, {1000, 900}});
    EXPECT_EQ(bytes, hexBytes("03 00 00 00 e8 03 e8 03 00 00 e8 03 84 03"));
    const DayTopFile file(bytes, "L_DayTop.dat");
    EXPECT_EQ(file.days(), 3);
    EXPECT_EQ(file.entry(3).dayTop, 1000);
    EXPECT_EQ(file.entry(3).circles, 900);
    EXPECT_FALSE(file.lists(4));
    EXPECT_THROW(file.entry(4), FormatError);
}

} // namespace
} // namespace vesk
