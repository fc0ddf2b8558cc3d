// I_Block.dat and the area list: which areas and maps list each block.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/text.h"
#include "tests/catalog_tables/Fixtures.h"

namespace vesk {
namespace {

using namespace test;

// Writes L_Block.dat, L_Map.dat and L_Area.dat from the tables as a run does, then I_Block.dat.
struct BlockAreaRun {
    Converter c;
    // The order matters: the last call is given the names of the three files written before it and
    // the work table, and the tests find the area list in the job's state afterwards. Each test
    // uses a fresh BlockAreaRun, so no file or table is left over from another case.
    void run(const std::vector<std::string>& blocks, const CatalogTable& def) {
        c.blocks(blocks);
        c.job.WriteMapFile(def, c.file("L_Map.dat"));
        c.job.WriteAreaFile(def, c.file("L_Area.dat"));
        c.job.WriteBlockAreaFile(def, c.job.workTable, c.file("L_Block.dat"), c.file("L_Map.dat"),
                                 c.file("L_Area.dat"), c.file("I_Block.dat"));
    }
    std::string iBlock() const { return hexOf(slurp(c.file("I_Block.dat"))); }
};

TEST(BlockAreaFile, OnePairPerAreaThatListsTheBlockInTableOrder) {
    BlockAreaRun r;
    const CatalogTable def = definitionTable({{"*ComiketMap", "M0", "east"},
                                              {"*ComiketMap", "M1", "west"},
                                              {"*ComiketArea", "E1", "M0", blockA() + blockB()},
                                              {"*ComiketArea", "W1", "M1", blockB()}});
    // The first two bytes count the blocks, low byte first, not the pairs. Each pair is the area's
    // position and then the map's position, one byte each, with nothing to say which block it
    // belongs to. So 00 00 is Ａ's pair, 00 00 and 01 01 are Ｂ's, and Ｃ adds no bytes.
    r.run({blockA(), blockB(), blockC()}, def);
    // Ａ in area 0 on map 0; Ｂ in areas 0 and 1; Ｃ in none.
    EXPECT_EQ(r.iBlock(), "03 00 00 00 00 00 01 01");
    ASSERT_EQ(r.c.job.state.areas.size(), 2u);
    EXPECT_EQ(r.c.job.state.areas[0].mapIndex, 0);
    EXPECT_EQ(r.c.job.state.areas[0].blocks, blockA() + blockB());
    EXPECT_EQ(r.c.job.state.areas[1].mapIndex, 1);
    // The work table holds the area rows with positions for names and keys.
    ASSERT_EQ(r.c.job.workTable.size(), 2u);
    EXPECT_EQ(r.c.job.workTable[1].field(1), "1");
    EXPECT_EQ(r.c.job.workTable[1].field(2), "1");
    // The number is W1's place in the whole definition table, counted from 0, while field 1 is its
    // place among the areas alone.
    EXPECT_EQ(r.c.job.workTable[1].number, "3");
}

TEST(BlockAreaFile, TheBlockTestIsAPlainByteSubstringTest) {
    // ≠ is 81 82; followed by 'a' the bytes 82 61 (Ｂ) appear across the character boundary.
    BlockAreaRun r;
    const CatalogTable def = definitionTable({{"*ComiketMap", "M0", "t"}, {"*ComiketArea", "E1", "M0", sjis("≠") + "a"}});
    r.run({blockA(), blockB()}, def);
    // The header counts two blocks but only one pair follows. Ａ is 82 60, which does not occur in
    // 81 82 61, so the pair is Ｂ's.
    EXPECT_EQ(r.iBlock(), "02 00 00 00");
}

TEST(BlockAreaFile, TheAreaListTakesTheLastEqualKeyAndTheFileTheFirstStoredOne) {
    BlockAreaRun r;
    const CatalogTable def = definitionTable({{"*ComiketMap", "M", "a"},
                                              {"*ComiketMap", "X", "b"},
                                              {"*ComiketMap", "M", "c"},
                                              {"*ComiketArea", "E1", "M", blockA()},
                                              {"*ComiketArea", "E2", "nomap", blockC()}});
    // Key M stands at map positions 0 and 2. The area list keeps 2, while the pair in I_Block.dat
    // carries 0. E2 lists only Ｃ, which is not among the blocks written, so its unknown key adds
    // no pair and raises no error.
    r.run({blockA(), blockB()}, def);
    EXPECT_EQ(r.c.job.state.areas[0].mapIndex, 2);
    EXPECT_EQ(r.c.job.state.areas[1].mapIndex, 0);
    EXPECT_EQ(r.iBlock(), "02 00 00 00");
}

TEST(BlockAreaFile, NamesThatDoNotMatchTheirStoredFormFailWhenTheirBlockIsWritten) {
    struct Case {
        const char* what;
        std::string mapKey;   // field 1 of the map row
        std::string areaKey;  // field 2 of the area row
        std::string area;     // field 1 of the area row
        bool fails;
    };
    // Nine bytes still match for a key and ten do not; a ten-byte area name fails as well. Spaces
    // count too: "M " is not taken for "M".
    const Case cases[] = {
        {"nine-byte key", "ABCDEFGHI", "ABCDEFGHI", "E1", false},
        {"ten-byte key", "ABCDEFGHIJ", "ABCDEFGHIJ", "E1", true},
        {"key with a trailing space in the area row", "M", "M ", "E1", true},
        {"area name with a trailing space", "M", "M", "E1 ", true},
        {"ten-byte area name", "M", "M", "ABCDEFGHIJ", true},
    };
    for (const Case& k : cases) {
        // Each case runs twice. With "-" the area lists no written block, so even a name that
        // cannot match does no harm and the file holds just its count, 01 00.
        for (bool blockListed : {true, false}) {
            BlockAreaRun r;
            const CatalogTable def = definitionTable(
                {{"*ComiketMap", k.mapKey, "t"}, {"*ComiketArea", k.area, k.areaKey, blockListed ? blockA() : "-"}});
            if (k.fails && blockListed) {
                EXPECT_THROW(r.run({blockA()}, def), ConvertError) << k.what;
                // A failed run must not leave a partly written I_Block.dat behind.
                EXPECT_FALSE(fs::exists(r.c.file("I_Block.dat"))) << k.what;
            } else {
                r.run({blockA()}, def);
                EXPECT_EQ(r.iBlock(), blockListed ? "01 00 00 00" : "01 00") << k.what;
            }
        }
    }
}

TEST(BlockAreaFile, NoMapRowsLeaveEveryAreaOnMapZero) {
    BlockAreaRun r;
    const CatalogTable def = definitionTable({{"*ComiketArea", "E1", "M0", blockB()}, {"*ComiketArea", "E2", "M1", blockB()}});
    // Both areas list only Ｂ and the run writes only Ａ, so neither missing map key is looked up
    // for a pair. Position 0 in the area list therefore does not prove that a map was found.
    r.run({blockA()}, def);
    EXPECT_EQ(hexOf(slurp(r.c.file("L_Map.dat"))), "00 00");
    ASSERT_EQ(r.c.job.state.areas.size(), 2u);
    EXPECT_EQ(r.c.job.state.areas[0].mapIndex, 0);
    EXPECT_EQ(r.c.job.state.areas[1].mapIndex, 0);
    EXPECT_EQ(r.iBlock(), "01 00");
}

TEST(BlockAreaFile, ManyAreasAndMapsAreAllKept) {
    // More than the 33 maps and areas of the handheld's first catalogs.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> blocks;
    for (int i = 0; i < 40; ++i) rows.push_back({"*ComiketMap", "M" + std::to_string(i), "t"});
    for (int i = 0; i < 60; ++i) {
        // The second bytes run from 0x40 to 0x7B, so the 60 names all differ and each one is found
        // in just one area's field. That gives one pair per block.
        blocks.push_back(std::string{'\x88', static_cast<char>(0x40 + i)});
        rows.push_back({"*ComiketArea", "E" + std::to_string(i), "M" + std::to_string(i % 40), blocks.back()});
    }
    BlockAreaRun r;
    r.run(blocks, definitionTable(rows));
    const std::string out = slurp(r.c.file("I_Block.dat"));
    ASSERT_EQ(out.size(), 2u + 2 * 60);
    // The last pair starts at byte 2 + 2 * 59 = 120: area 59, then map 59 % 40 = 19.
    EXPECT_EQ(static_cast<unsigned char>(out[2 + 2 * 59]), 59);
    EXPECT_EQ(static_cast<unsigned char>(out[2 + 2 * 59 + 1]), 19);
    EXPECT_EQ(r.c.job.state.areas[59].mapIndex, 19);
}

} // namespace
} // namespace vesk
