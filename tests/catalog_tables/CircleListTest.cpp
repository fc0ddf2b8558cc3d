// C_List<d>.dat and the map lists M<d>Map<k>.dat.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/text.h"
#include "tests/catalog_tables/Fixtures.h"

namespace vesk {
namespace {

using namespace test;

// A converter with blocks Ａ Ｂ Ｃ, Ｂ in an area of map 2, and the space (Ｂ, 25) at
// (100, 200) with layout code 1, on a map table of 20 x 30.
struct CircleList : ::testing::Test {
    Converter c;
    void SetUp() override {
        c.blocks({blockA(), blockB(), blockC()});
        c.job.state.areas = {{2, blockB()}};
        c.job.state.spacePositions = {{1, 25, 100, 200, 1}};
        c.job.state.mapTableWidth = 20;
        c.job.state.mapTableHeight = 30;
    }
    // Returns the circle count that WriteCircleList reports. The day's top is the serial of its
    // first circle, so row r is stored with dayTop + r. The state from SetUp stays in force
    // between calls, which lets one test convert several days in turn.
    int write(const CatalogTable& rows, int day = 1, int32_t dayTop = 0) {
        c.job.mainTable = rows;
        return c.job.WriteCircleList(day, dayTop, c.cdata(), c.file("L_Block.dat"));
    }
    std::string list(int day = 1) const { return slurp(c.file("C_List" + std::to_string(day) + ".dat")); }
    // Skips the two count bytes and 66 bytes per earlier row, so row 4 starts at 2 + 66 * 4 = 266.
    // The row has to exist: just past the last one substr gives an empty string, and further on it
    // throws.
    std::string record(int row, int day = 1) const { return list(day).substr(2 + 66 * static_cast<std::size_t>(row), 66); }
    std::string map(int day, int k) const {
        return slurp(c.file("M" + std::to_string(day) + "Map" + std::to_string(k) + ".dat"));
    }
};

TEST_F(CircleList, TheWorkedRecordAndItsMapRecord) {
    CatalogTable rows = circleTable({{}, {}, {}, {}, {{2, "12"}, {3, "3"}, {5, sjis("東")}, {6, blockB()}, {7, "25"}, {10, "ABC"}, {9, "XYZ"}}});
    EXPECT_EQ(write(rows, 1, 1000), 5);
    ASSERT_EQ(list().size(), 2u + 5 * 66);
    EXPECT_EQ(hexOf(list().substr(0, 2)), "05 00");
    // Serial 1000 + 4 = 1004 is EC 03, low byte first. Page 12 in two bytes, cut position 3, hall
    // code 1, block index 1, space 25 (19), map 2, layout 1, x 100 and y 200 follow. These 14
    // bytes, 16 for field 10, 34 for field 9 and 2 zero bytes make up the 66.
    EXPECT_EQ(hexOf(record(4)), hexOf(hexBytes("EC 03 0C 00 03 01 01 19 02 01 64 00 C8 00") + "ABC" + std::string(13, '\0') +
                                      "XYZ" + std::string(31, '\0') + std::string(2, '\0')));
    // A count of 1, then 12 bytes: row 4 (not serial 1004), block 1, space 25, x 100, y 200, width
    // 10, height 30, left mark 1, top mark 0. Cut position 3 is odd, so layout 1 stays as it is
    // and the circle takes the left half, 20 / 2 = 10 wide.
    EXPECT_EQ(hexOf(map(1, 2)), "01 00 04 00 01 19 64 00 C8 00 0A 1E 01 00");
    // The other four circles are on map 0, in row order.
    const std::string m0 = map(1, 0);
    ASSERT_EQ(m0.size(), 2u + 4 * 12);
    EXPECT_EQ(hexOf(m0.substr(0, 2)), "04 00");
    // Three 12-byte records come before this one, so it must hold row 3.
    EXPECT_EQ(hexOf(m0.substr(2 + 36, 2)), "03 00");
    EXPECT_FALSE(fs::exists(c.file("M1Map1.dat")));
    // The figure is per map, not per day: 5 circles split into 4 and 1 give 4.
    EXPECT_EQ(c.job.state.largestList, 4);
}

TEST_F(CircleList, SerialsContinueAcrossDaysAndMapRecordsHoldRowNumbers) {
    write(circleTable({{}, {}, {}, {}, {}}), 1, 0);
    write(circleTable({{}, {}, {}}), 2, 5);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(static_cast<unsigned char>(record(r, 1)[0]), r);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(static_cast<unsigned char>(record(r, 2)[0]), 5 + r);
        // The row number starts again at 0 for each day. Row 0 of day 2 is 0 here but 5 in the
        // circle list, so the day's top has to be added to get from a map record to a serial.
        EXPECT_EQ(static_cast<unsigned char>(map(2, 0)[2 + 12 * r]), r);
    }
}

TEST_F(CircleList, TheSerialKeepsItsLow16Bits) {
    write(circleTable({{}, {}}), 3, 65535);
    // 65535 + 1 = 65536 does not fit in 16 bits, so the second serial wraps to 0 and the write
    // does not fail.
    EXPECT_EQ(hexOf(record(0, 3).substr(0, 2)), "FF FF");
    EXPECT_EQ(hexOf(record(1, 3).substr(0, 2)), "00 00");
}

TEST_F(CircleList, HallCodes) {
    struct Case { std::string hall; int code; };
    // Spaces and tabs at the end are dropped before the comparison, those in front are not, and a
    // full-width space counts as text. What remains must equal the hall name as a whole, so 東西
    // gives 0.
    const Case cases[] = {{sjis("東"), 1}, {sjis("西"), 2}, {sjis("東") + "  ", 1}, {sjis("西") + "\t", 2},
                          {" " + sjis("東"), 0}, {sjis("東西"), 0}, {sjis("東　"), 0}, {"", 0}, {"E", 0}};
    std::vector<std::map<int, std::string>> rows;
    for (const Case& k : cases) rows.push_back({{5, k.hall}});
    write(circleTable(rows));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(static_cast<int>(record(static_cast<int>(i))[5]), cases[i].code) << hexOf(cases[i].hall);
}

TEST_F(CircleList, BlockIndexMapIndexAndSpaceOfEachRow) {
    // Ｂ is 82 61 and ≠a is 81 82 61, so area 4 contains the bytes of Ｂ but not the character. A
    // plain byte search would let area 4, the last in the list, win with map 4 where 3 is
    // expected.
    c.job.state.areas = {{2, blockB()}, {3, blockC() + blockB()}, {4, sjis("≠") + "a"}};
    c.job.state.spacePositions = {{0, 25, 7, 8, 2}, {1, 25, 100, 200, 1}, {2, 9, 50, 60, 4}, {2, 9, 1, 1, 1}};
    struct Case {
        std::string block;
        std::string space;
        std::string expect;  // bytes 6..13 of the record: block, space, map, layout, x, y
    };
    // The position is looked up with the full space number, while the record keeps only its low
    // byte: 281 = 256 + 25 is stored as 19 yet must not find (1, 25). An unknown block falls back
    // to index 0 and so takes the position of (0, 25), though its map stays 0. The lone byte 82
    // gets map 3 and not 4, because in area 4 it is the second byte of a character.
    const Case cases[] = {
        {blockB(), "25", "01 19 03 01 64 00 C8 00"},         // Ｂ is in two areas: the later one
        {blockB() + " ", "25", "01 19 03 01 64 00 C8 00"},   // trimmed here
        {blockC(), "9", "02 09 03 04 32 00 3C 00"},          // first entry of (2, 9)
        {blockA(), "25", "00 19 00 02 07 00 08 00"},         // in no area
        {sjis("Ｚ"), "25", "00 19 00 02 07 00 08 00"},       // unknown: block 0, its space
        {"", "25", "00 19 00 02 07 00 08 00"},               // empty: matches no area
        {blockB(), "281", "01 19 03 00 00 00 00 00"},        // no space 281; the byte is 25
        {"\x82", "1", "00 01 03 00 00 00 00 00"},          // a lead byte alone matches Ｂ's first byte
    };
    std::vector<std::map<int, std::string>> rows;
    for (const Case& k : cases) rows.push_back({{6, k.block}, {7, k.space}});
    write(circleTable(rows));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(hexOf(record(static_cast<int>(i)).substr(6, 8)), cases[i].expect) << i;
}

TEST_F(CircleList, TextFieldsAreCutToTheirWidth) {
    struct Case { std::string field10; std::string stored; };
    // A 16-byte field holds at most 15 bytes and a closing zero. The cut counts bytes, not
    // characters: 14 letters and 東 (93 8C) are 16 bytes, so 8C falls off and the lead byte 93
    // stays behind.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", std::string("ABCDEFGHIJKLMNO") + '\0'},
        {"", std::string(16, '\0')},
        {"ABCDEFGHIJKLMN" + sjis("東"), "ABCDEFGHIJKLMN\x93" + std::string(1, '\0')},
    };
    std::vector<std::map<int, std::string>> rows;
    for (const Case& k : cases) rows.push_back({{10, k.field10}, {9, std::string(40, 'n')}});
    write(circleTable(rows));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(hexOf(record(static_cast<int>(i)).substr(14, 16)), hexOf(cases[i].stored)) << i;
        // Field 9 begins at 14 + 16 = 30 and is 34 bytes wide, so 33 of the 40 letters remain
        // before the zero.
        EXPECT_EQ(record(static_cast<int>(i)).substr(30, 34), std::string(33, 'n') + '\0');
    }
}

TEST_F(CircleList, MapIndexesOfFiveOrMoreAreInTheRecordButInNoMapList) {
    c.job.state.areas = {{5, blockB()}, {261, blockC()}};
    write(circleTable({{{6, blockB()}}, {{6, blockC()}}, {{6, blockA()}}}), 2);
    EXPECT_EQ(static_cast<int>(record(0, 2)[8]), 5);
    EXPECT_EQ(static_cast<int>(record(1, 2)[8]), 5);  // 261, low 8 bits
    // Only the third circle, in block Ａ, belongs to map 0; the two with map 5 must not end up
    // there. Five characters of the hex text are the two count bytes.
    EXPECT_EQ(hexOf(map(2, 0)).substr(0, 5), "01 00");
    for (const char* name : {"M2Map5.dat", "M2Map1.dat", "M2Map4.dat"}) EXPECT_FALSE(fs::exists(c.file(name))) << name;
    // One line covers the whole day and gives the number of circles that no map list took.
    ASSERT_EQ(c.status.logLines.size(), 1u);
    EXPECT_NE(c.status.logLines[0].find(" 2 件"), std::string::npos) << c.status.logLines[0];
}

TEST_F(CircleList, NoLogLineWhenEveryCircleIsOnAMap) {
    // The first circle lies in no area and goes to map 0, which counts as being on a map.
    write(circleTable({{}, {{6, blockB()}, {7, "25"}}}));
    EXPECT_TRUE(c.status.logLines.empty());
}

TEST_F(CircleList, UnknownLayoutsAndMissingSpacesGiveAnEmptyHalfAtThePositionFound) {
    c.job.state.spacePositions = {{1, 25, 100, 200, 7}, {1, 26, 300, 400, 0}};
    write(circleTable({{{6, blockB()}, {7, "25"}, {3, "2"}}, {{6, blockB()}, {7, "26"}}, {{6, blockB()}, {7, "27"}}}));
    // Layouts 7 and 0 keep x and y (300 is 2C 01, 400 is 90 01) but get no size and no marks.
    // Space 27 has no entry, so its position is zero as well. All three circles still have a
    // record, hence the count of 3.
    EXPECT_EQ(hexOf(map(1, 2)), "03 00 "
                                "00 00 01 19 64 00 C8 00 00 00 00 00 "
                                "01 00 01 1A 2C 01 90 01 00 00 00 00 "
                                "02 00 01 1B 00 00 00 00 00 00 00 00");
    EXPECT_EQ(hexOf(record(0).substr(9, 5)), "07 64 00 C8 00");
    EXPECT_EQ(hexOf(record(2).substr(9, 5)), "00 00 00 00 00");
}

TEST_F(CircleList, AMapWithoutCirclesLeavesAnEarlierFileOfThatNameAlone) {
    // Map lists are written only for maps with circles and the others are not deleted, so a file
    // from an earlier run in the same folder survives.
    spit(c.file("M1Map3.dat"), "old");
    write(circleTable({{}}));
    EXPECT_EQ(slurp(c.file("M1Map3.dat")), "old");
    EXPECT_FALSE(fs::exists(c.file("M1Map2.dat")));
}

TEST_F(CircleList, AnEmptyDayWritesACountOfZeroAndNoMapList) {
    EXPECT_EQ(write({}, 4), 0);
    EXPECT_EQ(hexOf(list(4)), "00 00");
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(fs::exists(c.file("M4Map" + std::to_string(k) + ".dat")));
    // Without rows the range ends at -1 and no row step pumps; the two pos:0 calls are those
    // before and after the rows.
    EXPECT_EQ(c.status.calls, (std::vector<std::string>{"range:0,-1", "pos:0", "pos:0"}));
    EXPECT_EQ(c.job.state.largestList, 0);
}

TEST_F(CircleList, ProgressEveryHundredRows) {
    write(circleTable(std::vector<std::map<int, std::string>>(250)));
    // Rows 0, 100 and 200 each set the position and pump. The second pos:0 is therefore row 0's
    // step, and the last one is the reset after the final row.
    EXPECT_EQ(c.status.calls, (std::vector<std::string>{"range:0,249", "pos:0", "pos:0", "pump", "pos:100", "pump",
                                                         "pos:200", "pump", "pos:0"}));
}

TEST_F(CircleList, TheLargestListIsTheLongestMapListOfAnyDay) {
    c.job.state.areas = {{0, blockA()}, {1, blockB()}, {2, blockC()}};
    auto day = [](int a, int b, int cc) {
        std::vector<std::map<int, std::string>> rows;
        for (int i = 0; i < a; ++i) rows.push_back({{6, blockA()}});
        for (int i = 0; i < b; ++i) rows.push_back({{6, blockB()}});
        for (int i = 0; i < cc; ++i) rows.push_back({{6, blockC()}});
        return circleTable(rows);
    };
    // Day 1 has 120 + 340 + 95 = 555 circles, which gives day 2 its top. The largest list is a
    // maximum kept in the state across calls, so the 300 circles of day 2 do not lower 340 (hex
    // 154).
    write(day(120, 340, 95), 1, 0);
    write(day(300, 0, 0), 2, 555);
    EXPECT_EQ(c.job.state.largestList, 340);
    EXPECT_EQ(hexOf(map(1, 1).substr(0, 2)), "54 01");
}

TEST_F(CircleList, ABadFieldStopsTheDayBeforeItsListIsSaved) {
    EXPECT_THROW(write(circleTable({{}, {{3, "x"}}})), ConvertError);
    // In both calls a good row comes before the bad one, and still no list file may appear.
    EXPECT_THROW(write(circleTable({{}, {{7, ""}}})), ConvertError);
    EXPECT_FALSE(fs::exists(c.file("C_List1.dat")));
    CatalogTable shortRow = circleTable({{}});
    std::vector<std::string> cells = shortRow[0].cells();
    // Cells 0 to 9 remain. A missing cell raises ListIndexError, whereas a cell that is not a
    // number raises ConvertError.
    cells.resize(10);  // no field 10
    shortRow[0] = CatalogRow(cells);
    EXPECT_THROW(write(shortRow), ListIndexError);
    EXPECT_FALSE(fs::exists(c.file("C_List1.dat")));
    EXPECT_FALSE(fs::exists(c.file("M1Map0.dat")));
}

TEST_F(CircleList, TheMainTableIsLeftAsItWas) {
    // The look-up ignores the space after Ｂ, but the row itself has to keep it. An empty field 8
    // passes without an error.
    const CatalogTable rows = circleTable({{{6, blockB() + " "}, {8, ""}}});
    write(rows);
    ASSERT_EQ(c.job.mainTable.size(), 1u);
    EXPECT_EQ(c.job.mainTable[0].cells(), rows[0].cells());
}

} // namespace
} // namespace vesk
