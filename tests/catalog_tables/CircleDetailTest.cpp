// L_Page<d>.dat, L_BlkTop<d>.dat, C_Info<d>.dat and D_Full<d>.dat.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/text.h"
#include "tests/catalog_tables/Fixtures.h"

namespace vesk {
namespace {

using namespace test;

// Field 2 is the page and field 6 the block; circleTable fills in the fields that a row does not
// name.
std::vector<std::map<int, std::string>> pagesAndBlocks(const std::vector<std::pair<const char*, std::string>>& rows) {
    std::vector<std::map<int, std::string>> out;
    for (const auto& [page, block] : rows) out.push_back({{2, page}, {6, block}});
    return out;
}

TEST(PageIndex, AnEntryAtEveryChangeOfPageNumber) {
    // Each entry is a page number and the row, counted from 0, where that page begins, both in 16
    // bits. The rows of page 0 get no entry. Page 12 gets two, at rows 2 and 6, because page 13
    // comes between them: a change is judged against the row before, not against all the pages
    // seen so far.
    Converter c;
    c.job.mainTable = circleTable(pagesAndBlocks(
        {{"0", blockA()}, {"0", blockA()}, {"12", blockA()}, {"12", blockA()}, {"12", blockA()}, {"13", blockA()}, {"12", blockA()}}));
    c.job.WritePageIndex(c.file("L_Page1.dat"));
    EXPECT_EQ(hexOf(slurp(c.file("L_Page1.dat"))), "03 00 0C 00 02 00 0D 00 05 00 0C 00 06 00");
}

TEST(PageIndex, PageNumbersAreComparedInFullAndStoredIn16Bits) {
    Converter c;
    // 65548 is 65536 + 12, so its low 16 bits are also 12. Comparing the stored values would merge
    // the first two rows into one entry; comparing the full numbers keeps both, though they look
    // alike in the file. The page -1 is stored as FF FF.
    c.job.mainTable = circleTable(pagesAndBlocks({{"65548", blockA()}, {"12", blockA()}, {"-1", blockA()}}));
    c.job.WritePageIndex(c.file("L_Page1.dat"));
    EXPECT_EQ(hexOf(slurp(c.file("L_Page1.dat"))), "03 00 0C 00 00 00 0C 00 01 00 FF FF 02 00");
}

TEST(PageIndex, ManyEntriesAreAllKept) {
    Converter c;
    std::vector<std::map<int, std::string>> rows;
    for (int i = 1; i <= 1500; ++i) rows.push_back({{2, std::to_string(i)}});
    c.job.mainTable = circleTable(rows);
    c.job.WritePageIndex(c.file("L_Page1.dat"));
    const std::string page = slurp(c.file("L_Page1.dat"));
    ASSERT_EQ(page.size(), 2u + 4 * 1500);
    // 1500 is 0x05DC. The last entry pairs page 1500 with row 1499, which is 0x05DB.
    EXPECT_EQ(hexOf(page.substr(0, 2)), "DC 05");
    EXPECT_EQ(hexOf(page.substr(2 + 4 * 1499)), "DC 05 DB 05");
}

struct BlockTops : ::testing::Test {
    Converter c;
    // The page index is written from the same rows first, because WriteBlockTops reads it back
    // from its file. L_Block.dat must exist too, so a test calls c.blocks before this.
    std::string write(const std::vector<std::map<int, std::string>>& rows) {
        c.job.mainTable = circleTable(rows);
        c.job.WritePageIndex(c.file("L_Page1.dat"));
        c.job.WriteBlockTops(c.file("L_Block.dat"), c.file("L_BlkTop1.dat"), c.file("L_Page1.dat"));
        return hexOf(slurp(c.file("L_BlkTop1.dat")));
    }
};

TEST_F(BlockTops, EachBlockTakesItsFirstRowWithAPage) {
    c.blocks({blockA(), blockB(), blockC(), sjis("Ｄ")});
    // Pages 0 3 3 7 3 9: entries (3,1) (7,3) (3,4) (9,5).
    const std::string out = write({{{2, "0"}, {6, blockB()}, {3, "6"}},
                                   {{2, "3"}, {6, blockA()}, {3, "2"}},
                                   {{2, "3"}, {6, blockA()}, {3, "5"}},
                                   {{2, "7"}, {6, blockB()}, {3, "4"}},
                                   {{2, "3"}, {6, blockB()}, {3, "1"}},
                                   {{2, "9"}, {6, blockC() + " "}, {3, "1"}}});
    // After the block count, each block has three 16-bit values: the page (field 2), the cut
    // (field 3) and the position of the page's entry in the index. Page 3 has entries 0 and 2, and
    // Ａ gets 2. Page 0 counts as not yet set, so Ｂ moves on from its first row to page 7, but its
    // later row on page 3 no longer changes it.
    EXPECT_EQ(out, "04 00 "
                   "03 00 02 00 02 00 "   // Ａ: page 3, cut 2, the later entry of page 3
                   "07 00 04 00 01 00 "   // Ｂ: its page-0 row is replaced by the next one
                   "00 00 00 00 00 00 "   // Ｃ with a trailing space does not match
                   "00 00 00 00 00 00");  // Ｄ has no circle
}

TEST_F(BlockTops, EveryBlockOfARecurringNameIsSet) {
    c.blocks({blockA(), blockB(), blockA()});
    // Blocks 0 and 2 share the name Ａ and get the same record. A search that stopped at the first
    // match would leave the last one all zero.
    EXPECT_EQ(write({{{2, "5"}, {6, blockA()}, {3, "3"}}}), "03 00 05 00 03 00 00 00 00 00 00 00 00 00 05 00 03 00 00 00");
}

TEST_F(BlockTops, APageMissingFromTheIndexGivesPageIndexZero) {
    // The index is read from the file: a page index written for other rows does not list page 4.
    c.blocks({blockA()});
    c.job.mainTable = circleTable({{{2, "2"}}, {{2, "3"}}});
    c.job.WritePageIndex(c.file("L_Page1.dat"));
    // The table is swapped after the index was written, which write() cannot do. The index lists
    // pages 2 and 3, so page 4 gets position 0, the same value as a page found in the first entry.
    c.job.mainTable = circleTable({{{2, "4"}, {3, "1"}}, {{2, "3"}}});
    c.job.WriteBlockTops(c.file("L_Block.dat"), c.file("L_BlkTop1.dat"), c.file("L_Page1.dat"));
    EXPECT_EQ(hexOf(slurp(c.file("L_BlkTop1.dat"))), "01 00 04 00 01 00 00 00");
}

TEST_F(BlockTops, ABrokenPageIndexIsAnErrorNamingIt) {
    c.blocks({blockA()});
    // The count promises five entries, but the bytes of only one follow.
    spit(c.file("L_Page1.dat"), hexBytes("05 00 01 00 00 00"));
    c.job.mainTable = circleTable({{}});
    try {
        c.job.WriteBlockTops(c.file("L_Block.dat"), c.file("L_BlkTop1.dat"), c.file("L_Page1.dat"));
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_NE(e.subject().find("L_Page1.dat"), std::string::npos);
    }
    // The index is found to be broken before any output file appears.
    EXPECT_FALSE(fs::exists(c.file("L_BlkTop1.dat")));
}

// L_Genre.dat with these codes (names left empty).
void genres(const Converter& c, const std::vector<int>& codes) {
    // A two-byte count comes first, then 42 bytes per genre: the code, low byte first, and 40 zero
    // bytes for the name. The count's high byte is fixed at 0, so this helper can describe at most
    // 255 genres.
    std::string bytes;
    bytes += static_cast<char>(codes.size());
    bytes += '\0';
    for (int code : codes) {
        bytes += static_cast<char>(code & 0xFF);
        bytes += static_cast<char>(code >> 8);
        bytes += std::string(40, '\0');
    }
    spit(c.file("L_Genre.dat"), bytes);
}

TEST(CircleInfo, GenreIndexesAndTextFields) {
    Converter c;
    // Code 100 stands at positions 1 and 3, so the test can tell which one is taken.
    genres(c, {0, 100, 200, 100});
    c.job.mainTable = circleTable({{{8, ""}, {11, "author"}, {12, "book"}, {13, "url"}, {15, std::string(200, 'x')}},
                                   {{8, "100"}},
                                   {{8, "200 "}},
                                   {{8, "999"}},
                                   {{8, "  \t"}}});
    EXPECT_EQ(c.job.WriteCircleInfo(c.file("L_Genre.dat"), c.file("C_Info1.dat")), 5);
    const std::string info = slurp(c.file("C_Info1.dat"));
    // A record has 332 bytes: the row number and the genre in 2 bytes each, then texts of 34, 54,
    // 80 and 160 bytes.
    ASSERT_EQ(info.size(), 2u + 332 * 5);
    EXPECT_EQ(hexOf(info.substr(0, 2)), "05 00");
    auto rec = [&](int i) { return info.substr(2 + 332 * static_cast<std::size_t>(i), 332); };
    EXPECT_EQ(hexOf(rec(0).substr(0, 4)), "00 00 00 00");
    EXPECT_EQ(hexOf(rec(1).substr(0, 4)), "01 00 01 00");  // the first genre of code 100
    // The trailing space in "200 " does not hinder the match, and the table keeps the field as it
    // was.
    EXPECT_EQ(hexOf(rec(2).substr(0, 4)), "02 00 02 00");
    EXPECT_EQ(hexOf(rec(3).substr(0, 4)), "03 00 E7 03");  // not in the list: the code itself
    EXPECT_EQ(hexOf(rec(4).substr(0, 4)), "04 00 00 00");
    EXPECT_EQ(rec(0).substr(4, 34), "author" + std::string(28, '\0'));
    EXPECT_EQ(rec(0).substr(38, 54), "book" + std::string(50, '\0'));
    EXPECT_EQ(rec(0).substr(92, 80), "url" + std::string(77, '\0'));
    // The 200 characters are cut to 159, so that the last byte of the field stays zero.
    EXPECT_EQ(rec(0).substr(172, 160), std::string(159, 'x') + '\0');
    // Blank genre fields became "0" in the table itself.
    EXPECT_EQ(c.job.mainTable[0].field(8), "0");
    EXPECT_EQ(c.job.mainTable[4].field(8), "0");
    EXPECT_EQ(c.job.mainTable[2].field(8), "200 ");
}

TEST(CircleInfo, ProgressEveryHundredRowsThenBackToZero) {
    Converter c;
    genres(c, {0});
    c.job.mainTable = circleTable(std::vector<std::map<int, std::string>>(201));
    c.job.WriteCircleInfo(c.file("L_Genre.dat"), c.file("C_Info1.dat"));
    // The range ends at the last row's number, 200 for 201 rows. After the opening position, rows
    // 0, 100 and 200 each report and pump, and the bar then returns to 0.
    EXPECT_EQ(c.status.calls, (std::vector<std::string>{"range:0,200", "pos:0", "pos:0", "pump", "pos:100", "pump",
                                                         "pos:200", "pump", "pos:0"}));
}

TEST(FullText, SerialInFullThenSixteenFieldsPerLine) {
    Converter c;
    c.job.mainTable = circleTable({{{8, ""}}, {{1, "7"}, {15, "end"}}});
    // The first argument is the serial of row 0, and each later row adds one. The blank field 8
    // stays empty here. WriteCircleInfo would turn it into "0" in the shared table, so the text
    // depends on which of the two runs first.
    c.job.WriteFullText(5000, c.job.workTree().dataFull() / "D_Full2.dat");
    const std::string line0 = "5000\t*ComiketCircle\t100\t1\t1\t" + sjis("土") + "\t" + sjis("東") + "\t" + blockA() +
                              "\t1\t\tname\tkana\tauthor\tbook\thttp://x\tmail\tnotes\r\n";
    const std::string line1 = "5001\t*ComiketCircle\t7\t1\t1\t" + sjis("土") + "\t" + sjis("東") + "\t" + blockA() +
                              "\t1\t100\tname\tkana\tauthor\tbook\thttp://x\tmail\tend\r\n";
    EXPECT_EQ(slurp(c.job.workTree().dataFull() / "D_Full2.dat"), line0 + line1);
    EXPECT_EQ(c.status.calls, (std::vector<std::string>{"range:0,1", "pos:0", "pos:0", "pos:1"}));
}

TEST(FullText, SerialsPast65535AreWrittenInFull) {
    Converter c;
    c.job.mainTable = circleTable({{}});
    c.job.WriteFullText(70000, c.file("D_Full1.dat"));
    // Held in 16 bits, 70000 would come out as 4464.
    EXPECT_EQ(slurp(c.file("D_Full1.dat")).substr(0, 6), "70000\t");
}

TEST(FullText, ARowWithoutField15LeavesTheEarlierFile) {
    Converter c;
    spit(c.file("D_Full1.dat"), "earlier");
    c.job.mainTable = circleTable({{}, {}});
    std::vector<std::string> cells = c.job.mainTable[1].cells();
    // Fifteen cells are fields 0 to 14, so reading field 15 fails. Row 0 is whole, so the error
    // comes only at row 1, and even then row 0's line must not have replaced the earlier file.
    cells.resize(15);
    c.job.mainTable[1] = CatalogRow(cells);
    EXPECT_THROW(c.job.WriteFullText(0, c.file("D_Full1.dat")), ListIndexError);
    EXPECT_EQ(slurp(c.file("D_Full1.dat")), "earlier");
}

TEST(EmptyDay, EveryDetailFileOfADayWithoutCircles) {
    Converter c;
    c.blocks({blockA(), blockB()});
    genres(c, {0});
    c.job.mainTable.clear();
    c.job.WritePageIndex(c.file("L_Page1.dat"));
    c.job.WriteBlockTops(c.file("L_Block.dat"), c.file("L_BlkTop1.dat"), c.file("L_Page1.dat"));
    c.job.WriteFullText(0, c.file("D_Full1.dat"));
    EXPECT_EQ(c.job.WriteCircleInfo(c.file("L_Genre.dat"), c.file("C_Info1.dat")), 0);
    EXPECT_EQ(hexOf(slurp(c.file("L_Page1.dat"))), "00 00");
    // Without circles the two blocks still get their records: the count and 2 x 6 zero bytes.
    EXPECT_EQ(hexOf(slurp(c.file("L_BlkTop1.dat"))), "02 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(hexOf(slurp(c.file("C_Info1.dat"))), "00 00");
    EXPECT_TRUE(fs::exists(c.file("D_Full1.dat")));
    // The full text has no count in front, so a day without rows gives an empty file, which must
    // still be created.
    EXPECT_EQ(fs::file_size(c.file("D_Full1.dat")), 0u);
}

} // namespace
} // namespace vesk
