// Block names, space positions, maps and area names of the hall layout.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/text.h"
#include "tests/catalog_tables/Fixtures.h"

namespace vesk {
namespace {

using namespace test;

// Rows in the order Ａ Ａ Ｂ Ｂ Ａ give three records, since a new one starts wherever the name
// changes. WriteMapPosFile looks the names up in the file just written, so the two calls must keep
// this order.
TEST(BlockFile, RunsOfEqualNamesAreBlocksAndARecurringNameIsRecordedAgain) {
    Converter c;
    CatalogTable hall = hallTable({{blockA(), "1", "0", "0", "1"},
                                   {blockA(), "2", "0", "0", "1"},
                                   {blockB(), "1", "120", "340", "2"},
                                   {blockB(), "2", "0", "0", "1"},
                                   {blockA(), "3", "0", "0", "1"}});
    c.job.WriteBlockFile(hall, c.file("L_Block.dat"));
    EXPECT_EQ(hexOf(slurp(c.file("L_Block.dat"))), "03 00 82 60 82 61 82 60");

    c.job.WriteMapPosFile(hall, c.file("L_Block.dat"), c.file("L_MapPos.dat"));
    // Every row of Ａ takes the first occurrence, block index 0; the third row is the
    // record 01 01 78 00 54 01 02 00.
    EXPECT_EQ(hexOf(slurp(c.file("L_MapPos.dat"))),
              "05 00 "
              "00 01 00 00 00 00 01 00 "
              "00 02 00 00 00 00 01 00 "
              "01 01 78 00 54 01 02 00 "
              "01 02 00 00 00 00 01 00 "
              "00 03 00 00 00 00 01 00");
    // The table's block names became block indexes.
    std::vector<std::string> field0;
    // WriteMapPosFile changes the caller's rows. The last Ａ is 0 and not 2: once slot 0 has turned
    // the name into "0", the recurring Ａ in slot 2 no longer matches.
    for (const CatalogRow& r : hall) field0.emplace_back(r.field(0));
    EXPECT_EQ(field0, (std::vector<std::string>{"0", "0", "1", "1", "0"}));
}

TEST(BlockFile, At256BlocksIsWrittenAndMoreIsRefusedBeforeSaving) {
    auto hallOf = [](int blocks) {
        std::vector<std::vector<std::string>> rows;
        // Neighbouring rows need different names, or they would merge into one block. The second
        // byte runs through 188 values before the first moves on: b = 187 gives 88 FB, b = 188
        // gives 89 40.
        for (int b = 0; b < blocks; ++b)
            rows.push_back({std::string{static_cast<char>(0x88 + b / 188), static_cast<char>(0x40 + b % 188)},
                            "1", "0", "0", "1"});
        return hallTable(rows);
    };
    Converter c;
    c.job.WriteBlockFile(hallOf(256), c.file("L_Block.dat"));
    // Two bytes of count and two for each of the 256 names. The count is stored low byte first, so
    // 256 reads 00 01.
    EXPECT_EQ(slurp(c.file("L_Block.dat")).size(), 2u + 512u);
    EXPECT_EQ(hexOf(slurp(c.file("L_Block.dat")).substr(0, 2)), "00 01");

    // The good file of 256 names stays in place, so that equal bytes afterwards show the refused
    // call left it alone.
    const std::string before = slurp(c.file("L_Block.dat"));
    try {
        c.job.WriteBlockFile(hallOf(257), c.file("L_Block.dat"));
        FAIL() << "257 blocks were accepted";
    } catch (const VeskError& e) {
        EXPECT_NE(e.message().find("257"), std::string::npos) << e.message();
        EXPECT_NE(e.message().find("256"), std::string::npos) << e.message();
    }
    EXPECT_EQ(slurp(c.file("L_Block.dat")), before);
}

TEST(BlockFile, ABlockNameThatIsNotTwoBytesIsRefused) {
    // Names of one, three and four bytes. The records of L_Block.dat carry no length, so a name of
    // another size would shift the names after it.
    for (const std::string& name : {std::string("A"), blockA() + " ", sjis("東西")}) {
        Converter c;
        const CatalogTable hall = hallTable({{blockA(), "1", "0", "0", "1"}, {name, "1", "0", "0", "1"}});
        EXPECT_THROW(c.job.WriteBlockFile(hall, c.file("L_Block.dat")), VeskError) << hexOf(name);
        EXPECT_FALSE(fs::exists(c.file("L_Block.dat")));
    }
}

// Values too wide for their field are cut without an error. 300 is hex 12C, kept whole in
// spacePositions but written as 2C; 70000 leaves 4464, written 70 11; -1 becomes FF FF. The second
// row shows that $ and 0x hex and a leading blank are accepted.
TEST(MapPosFile, KeepsTheLow16BitsInTheSpaceTableAndTheLowBitsInTheFile) {
    Converter c;
    c.blocks({blockA(), blockB()});
    CatalogTable hall = hallTable({{blockB(), "300", "70000", "-1", "5"}, {blockA(), "$1FF", "0x10", " 7", "-2"}});
    c.job.WriteMapPosFile(hall, c.file("L_Block.dat"), c.file("L_MapPos.dat"));
    EXPECT_EQ(hexOf(slurp(c.file("L_MapPos.dat"))),
              "02 00 01 2C 70 11 FF FF 05 00 00 FF 10 00 07 00 FE FF");
    const auto& t = c.job.state.spacePositions;
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].block, 1);
    EXPECT_EQ(t[0].space, 300);  // 16 bits here, 8 in the file
    EXPECT_EQ(t[0].x, 70000 - 65536);
    EXPECT_EQ(t[0].y, 0xFFFF);
    EXPECT_EQ(t[0].layout, 5);
    EXPECT_EQ(t[1].space, 0x1FF);
    EXPECT_EQ(t[1].layout, 0xFFFE);
}

TEST(MapPosFile, ReportsProgressAndPumpsEventsForEveryRow) {
    Converter c;
    c.blocks({blockA()});
    CatalogTable hall = hallTable({{blockA(), "1", "0", "0", "1"}, {blockA(), "2", "0", "0", "1"}, {blockA(), "3", "0", "0", "1"}});
    c.job.WriteMapPosFile(hall, c.file("L_Block.dat"), c.file("L_MapPos.dat"));
    // Three rows give the range 0 to 2, the index of the last row. The first pos:0 belongs to the
    // setup; after it each row sets its position and then pumps once.
    EXPECT_EQ(c.status.calls, (std::vector<std::string>{"range:0,2", "pos:0", "pos:0", "pump", "pos:1", "pump",
                                                         "pos:2", "pump"}));
}

// A name found in no slot stays as text in field 0, and reading it as a block number raises
// ConvertError. The valid first row must not leave a partial file behind.
TEST(MapPosFile, AnUnknownBlockFailsAsANumberAndWritesNothing) {
    Converter c;
    c.blocks({blockA()});
    CatalogTable hall = hallTable({{blockA(), "1", "0", "0", "1"}, {blockB(), "1", "0", "0", "1"}});
    EXPECT_THROW(c.job.WriteMapPosFile(hall, c.file("L_Block.dat"), c.file("L_MapPos.dat")), ConvertError);
    EXPECT_FALSE(fs::exists(c.file("L_MapPos.dat")));
}

TEST(MapPosFile, ANameReplacedByItsSlotNumberIsComparedWithTheLaterSlots) {
    // Slot 12 holds Ａ and slot 20 the two digits "12": Ａ becomes "12", then "20".
    std::vector<std::string> names;
    for (int n = 0; n < 21; ++n) names.push_back(std::string{'\x89', static_cast<char>(0x40 + n)});
    names[12] = blockA();
    names[20] = "12";
    Converter c;
    c.blocks(names);
    // The second row carries the name of slot 5. No later slot holds the text "5", so it is
    // replaced only once.
    CatalogTable hall = hallTable({{blockA(), "1", "0", "0", "1"}, {"\x89\x45", "1", "0", "0", "1"}});
    c.job.WriteMapPosFile(hall, c.file("L_Block.dat"), c.file("L_MapPos.dat"));
    EXPECT_EQ(hall[0].field(0), "20");
    EXPECT_EQ(hall[1].field(0), "5");
}

TEST(MapPosFile, AnEmptyHallTableWritesACountOfZero) {
    Converter c;
    c.blocks({});
    CatalogTable hall;
    c.job.WriteMapPosFile(hall, c.file("L_Block.dat"), c.file("L_MapPos.dat"));
    EXPECT_EQ(hexOf(slurp(c.file("L_MapPos.dat"))), "00 00");
    EXPECT_TRUE(c.job.state.spacePositions.empty());
}

TEST(MapPosFile, ABrokenBlockFileIsAnErrorNamingIt) {
    struct Case { std::string bytes; };
    // A count of three with one name behind it, a file too short for the count itself, and a count
    // of 257 whose 514 bytes are all there but which exceeds the limit of 256.
    const Case cases[] = {{std::string("\x03\x00\x82\x60", 4)}, {"\x01"}, {std::string("\x01\x01", 2) + std::string(514, 'A')}};
    for (const Case& k : cases) {
        Converter c;
        spit(c.file("L_Block.dat"), k.bytes);
        CatalogTable hall = hallTable({{blockA(), "1", "0", "0", "1"}});
        try {
            c.job.WriteMapPosFile(hall, c.file("L_Block.dat"), c.file("L_MapPos.dat"));
            ADD_FAILURE() << hexOf(k.bytes.substr(0, 4));
        } catch (const FormatError& e) {
            EXPECT_NE(e.subject().find("L_Block.dat"), std::string::npos);
        }
    }
}

// Upper and lower case are alike in the row's first field, but a trailing blank there keeps it
// from being a map row. Key and title each fill ten bytes: up to nine of text, then zeros.
TEST(MapFile, KeysAndTitlesAreTrimmedAndCutToNineBytes) {
    Converter c;
    const CatalogTable def = definitionTable({{"*ComiketMap", "EAST12345 ", "Title\t", "x"},
                                              {"*cutInfo", "1", "2"},
                                              {"*COMIKETMAP", "WEST123456", "0123456789AB"},
                                              {"*ComiketMap ", "NOTAMAP", "t"}});
    c.job.WriteMapFile(def, c.file("L_Map.dat"));
    EXPECT_EQ(slurp(c.file("L_Map.dat")), std::string("\x02\x00", 2) +
                                              std::string("EAST12345\0", 10) + std::string("Title\0\0\0\0\0", 10) +
                                              std::string("WEST12345\0", 10) + std::string("012345678\0", 10));
    // Only the file is cut: mapKeys keeps WEST123456 whole, while its record holds WEST12345.
    EXPECT_EQ(c.job.state.mapKeys, (std::vector<std::string>{"EAST12345", "WEST123456"}));
}

TEST(MapFile, NoMapRowsGiveTwoZeroBytesAndAnEmptyKeyList) {
    Converter c;
    // A key left from before must go even when no map row replaces it.
    c.job.state.mapKeys = {"old"};
    c.job.WriteMapFile(definitionTable({{"*ComiketArea", "A", "M", "x"}}), c.file("L_Map.dat"));
    EXPECT_EQ(hexOf(slurp(c.file("L_Map.dat"))), "00 00");
    EXPECT_TRUE(c.job.state.mapKeys.empty());
}

// Records have a fixed size, ten bytes in L_Area.dat and sixteen in L_KArea.dat, and end in at
// least one zero. The map row is passed over, so the count is three.
TEST(AreaFiles, NamesAreTrimmedAndTheWideNamesAreFullWidthBeforeTheCut) {
    Converter c;
    const CatalogTable def = definitionTable({{"*ComiketArea", "A1", "M", "x"},
                                              {"*ComiketMap", "M", "t"},
                                              {"*ComiketArea", sjis("東ｱ") + "  ", "M", "x"},
                                              {"*ComiketArea", "ABCDEFGHIJ", "M", "x"}});
    c.job.WriteAreaFile(def, c.file("L_Area.dat"));
    c.job.WriteAreaWideFile(def, c.file("L_KArea.dat"));
    // Here 東ｱ takes two bytes and one, leaving seven zeros; in the wide file ｱ becomes the
    // two-byte ア, so four bytes are followed by twelve zeros.
    EXPECT_EQ(slurp(c.file("L_Area.dat")), std::string("\x03\x00", 2) + std::string("A1\0\0\0\0\0\0\0\0", 10) +
                                               sjis("東ｱ") + std::string(7, '\0') +
                                               std::string("ABCDEFGHI\0", 10));
    const std::string wide = slurp(c.file("L_KArea.dat"));
    ASSERT_EQ(wide.size(), 2u + 3 * 16);
    EXPECT_EQ(hexOf(wide.substr(0, 18)), "03 00 82 60 82 50 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(wide.substr(18, 16), sjis("東ア") + std::string(12, '\0'));
    // Ten letters become twenty bytes; the first fifteen are kept, splitting Ｈ.
    EXPECT_EQ(wide.substr(34, 16), sjis("ＡＢＣＤＥＦＧ") + "\x82" + std::string(1, '\0'));
}

} // namespace
} // namespace vesk
