// Catalog text tables: field splitting, the two readers, field numbering.
#include <gtest/gtest.h>

#include <random>

#include "catalog/Form_DefMake.h"
#include "common/errors.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::RecordingStatus;
using test::ScriptedPrompts;
using test::TempDir;
using Cells = std::vector<std::string>;

// Checks how a line of catalog text becomes cells, from the bare split up to whole files read into
// job.mainTable. A SplitCase feeds a free split function and, through expectRowOfSplit, the
// CatalogRow method that appends the same pieces, so the two have to agree. The CatalogRow tests
// then hold rows against plain string vectors. ReaderTest writes text to a temporary file, runs
// one of the two readers on it and returns the cells of the rows; the circle reader differs by
// putting 0 in blank leading fields.
struct SplitCase {
    const char* name;
    std::string line;
    Cells fields;
};

// A table row that holds a section name and then what `add` makes of a line: the section
// name and the fields of the split, its cells joined by tabs with nothing after the last.
void expectRowOfSplit(void (CatalogRow::*add)(std::string_view), const SplitCase& c) {
    CatalogRow row;
    row.append("*Section");
    (row.*add)(c.line);
    Cells expected = {"*Section"};
    expected.insert(expected.end(), c.fields.begin(), c.fields.end());
    EXPECT_EQ(row.cells(), expected) << c.name;
    std::string joined = expected.front();
    // A tab goes before each cell after the first, so an empty last cell shows up as a trailing
    // tab.
    for (std::size_t k = 1; k < expected.size(); ++k) joined += "\t" + expected[k];
    // The second argument is the index of the last cell, inclusive, hence size() - 1.
    EXPECT_EQ(row.joined(0, row.size() - 1), joined) << c.name;
}

TEST(SplitFields, SplitsAtSingleByteTabsAndStopsAtNul) {
    const std::string so = "\x83\x5C";  // ソ: its second byte is a backslash
    // The explicit length 7 keeps the bytes behind the NUL in the string; the bare literal would
    // end at b and test nothing. In the last case 0x81 takes the first tab as its second byte, so
    // only the second tab splits.
    const std::vector<SplitCase> cases = {
        {"two fields", "12\tSF", {"12", "SF"}},
        {"no tab", "abc", {"abc"}},
        {"empty line", "", {""}},
        {"trailing tab gives an empty field", "a\t", {"a", ""}},
        {"empty fields between tabs", "\t\t", {"", "", ""}},
        {"double-byte text", so + "\t" + so, {so, so}},
        {"NUL ends the text", std::string("a\tb\0c\td", 7), {"a", "b"}},
        {"a tab after a lead byte is its second byte", "\x81\tx\ty", {"\x81\tx", "y"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitFields(c.line), c.fields) << c.name;
        // A table row holds the same fields, after any cells it already has.
        expectRowOfSplit(&CatalogRow::appendFields, c);
    }
}

// The pieces the readers and the export take from a line: four tabs appended, then split.
TEST(SplitCatalogLine, ThreeEmptyPiecesAfterTheFieldsOfTheLine) {
    // A piece ends at its tab and nothing is counted after the last one. The empty line thus
    // becomes four tabs and four pieces, where SplitFields would count five. A lone lead byte uses
    // up one tab, which leaves two empty pieces instead of three.
    const std::vector<SplitCase> cases = {
        {"two fields", "12\tSF", {"12", "SF", "", "", ""}},
        {"empty line", "", {"", "", "", ""}},
        {"line ending in a tab", "a\t", {"a", "", "", "", ""}},
        {"a lone lead byte at the end takes the first appended tab", "a\tb\x82", {"a", "b\x82\t", "", ""}},
        {"a whole double-byte character at the end", "a\t\x82\xA0", {"a", "\x82\xA0", "", "", ""}},
        {"NUL ends the text, appended tabs included", std::string("a\tb\0c", 5), {"a", "b"}},
        {"NUL first", std::string("\0a", 2), {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitCatalogLine(c.line), c.fields) << c.name;
        // The first two pieces kept, all of them counted.
        const LinePieces firstTwo(c.line, 2);
        // size() counts the pieces of the line, not those kept: 5 for the first case, though two
        // are stored.
        EXPECT_EQ(firstTwo.size(), c.fields.size()) << c.name;
        // The minimum matters for the NUL-first case, which has one piece and so no second one to
        // compare.
        for (std::size_t k = 0; k < std::min<std::size_t>(2, c.fields.size()); ++k) EXPECT_EQ(firstTwo[k], c.fields[k]) << c.name;
        expectRowOfSplit(&CatalogRow::appendLinePieces, c);
    }
}

TEST(CatalogRow, ReplacedFieldsKeepTheOthersAndJoinWithTabs) {
    CatalogRow row(Cells{"*S", "", "abc", "\x81\t", "z"});
    row.setField(1, "0");
    row.setField(2, "");
    row.setField(4, "longer text");
    EXPECT_EQ(row.cells(), (Cells{"*S", "0", "", "\x81\t", "longer text"}));
    // Of the two tabs after 0x81, the first is the second byte of cell 3 and the second is the
    // delimiter, so this text still splits into the same five cells.
    EXPECT_EQ(row.joined(0, 4), "*S\t0\t\t\x81\t\tlonger text");
    EXPECT_EQ(row.joined(1, 2), "0\t");
    EXPECT_EQ(row.joined(3, 3), "\x81\t");
    // The first field that is missing is the one named.
    for (std::size_t last : {5u, 9u}) {
        try {
            (void)row.joined(0, last);
            FAIL() << "joined up to " << last;
        } catch (const ListIndexError& e) {
            EXPECT_EQ(e.message(), "リストのインデックスが範囲を超えています (5)");
        }
    }
    // Index 5 equals the number of cells: setField() replaces cells and does not extend the row.
    EXPECT_THROW(row.setField(5, "x"), ListIndexError);
}

// Rows of hundreds of cells, short and long (past 255 bytes), keep every cell, in lines
// below and above the length from which cells are counted first; replacing cells far into
// the row keeps the others.
TEST(CatalogRow, RowsOfManyCells) {
    // A fixed seed repeats the same cells on each run with one build; the distribution's results
    // may differ between standard libraries.
    std::mt19937 rng(11);
    auto join = [](const Cells& cells, std::size_t first, std::size_t last) {
        std::string out = cells[first];
        for (std::size_t k = first + 1; k <= last; ++k) out += "\t" + cells[k];
        return out;
    };
    // A cell is one lower-case letter repeated 0 to maxLength times. It holds no tab, NUL or lead
    // byte, so the joined line splits back into exactly these cells.
    auto cellOf = [&rng](std::size_t maxLength) {
        return std::string(std::uniform_int_distribution<std::size_t>(0, maxLength)(rng), 'a' + static_cast<char>(rng() % 26));
    };
    // With 700 cells averaging 1.5, 20 and 300 bytes, the lines come to roughly 1,700, 15,000 and
    // 211,000 bytes.
    for (std::size_t maxLength : {3u, 40u, 600u}) {
        SCOPED_TRACE(maxLength);
        Cells own;
        for (int k = 0; k < 700; ++k) own.push_back(cellOf(maxLength));
        const std::string line = join(own, 0, own.size() - 1);
        // The section name takes index 0, so own[k] sits at model[k + 1] and the last valid index
        // is 700.
        Cells model = {"*S"};
        model.insert(model.end(), own.begin(), own.end());
        Cells pieces = model;
        pieces.insert(pieces.end(), 3, "");
        CatalogRow fields, linePieces;
        fields.append("*S");
        fields.appendFields(line);
        linePieces.append("*S");
        linePieces.appendLinePieces(line);
        EXPECT_EQ(fields.cells(), model);
        EXPECT_EQ(linePieces.cells(), pieces);
        EXPECT_EQ(linePieces.joined(0, pieces.size() - 1), join(pieces, 0, pieces.size() - 1));

        // Index 300 comes twice in a row and 64 returns at the end, so cells that were already
        // replaced are replaced again.
        for (std::size_t k : {700u, 63u, 64u, 65u, 127u, 128u, 129u, 400u, 1u, 699u, 300u, 300u, 64u}) {
            // Up to 600 bytes whatever maxLength is, so rows of short cells can get long ones too.
            const std::string value = cellOf(600);
            fields.setField(k, value);
            model[k] = value;
        }
        EXPECT_EQ(fields.cells(), model);
        EXPECT_EQ(fields.joined(60, 200), join(model, 60, 200));
        // The count includes the tabs between the cells, 700 of them for 701 cells.
        EXPECT_EQ(fields.byteCount(), join(model, 0, model.size() - 1).size());
        try {
            (void)fields.joined(690, 705);
            // ADD_FAILURE lets the remaining checks of this round run, where FAIL would leave the
            // test.
            ADD_FAILURE() << "joined past the row";
        } catch (const ListIndexError& e) {
            EXPECT_EQ(e.message(), "リストのインデックスが範囲を超えています (701)");
        }
        EXPECT_THROW((void)fields.field(701), ListIndexError);
        EXPECT_THROW(fields.setField(701, "x"), ListIndexError);

        // A copy (the block and area pass copies rows) owns its cells.
        CatalogRow copy = fields;
        copy.setField(700, std::string(300, 'c'));
        CatalogRow assigned;
        assigned = copy;
        // Changed after the assignment: if assigned shared cells with copy, the "d" would show up
        // in the last comparison.
        copy.setField(650, "d");
        EXPECT_EQ(fields.cells(), model);
        // The model changes only now, because fields had to match it without the new last cell.
        model[700] = std::string(300, 'c');
        EXPECT_EQ(assigned.cells(), model);
    }
}

class ReaderTest : public ::testing::Test {
protected:
    TempDir dir;
    RecordingStatus status;
    ScriptedPrompts prompts;
    // Declared last because members are initialised in order of declaration and this one uses dir,
    // status and prompts.
    TDefMake job{WorkTree(dir.path() / "DATA"), status, prompts};

    // Rewrites the file, runs the chosen reader and returns a copy of the cells. On the way it
    // checks that the reader returns the row count and that each row's number is its index as
    // text, counted on across sections.
    std::vector<Cells> load(const std::string& content, bool circle) {
        const auto file = dir / "T.TXT";
        test::spit(file, content);
        const int n = circle ? job.LoadCircleTable(file) : job.LoadCatalogTable(file);
        EXPECT_EQ(n, static_cast<int>(job.mainTable.size()));
        std::vector<Cells> rows;
        for (std::size_t i = 0; i < job.mainTable.size(); ++i) {
            EXPECT_EQ(job.mainTable[i].number, std::to_string(i));
            rows.push_back(job.mainTable[i].cells());
        }
        return rows;
    }
};

// One content with the table expected from each reader, so that a case shows where the two part.
struct LoadCase {
    const char* name;
    std::string content;
    std::vector<Cells> catalogRows;  // LoadCatalogTable
    std::vector<Cells> circleRows;   // LoadCircleTable
};

TEST_F(ReaderTest, BothReadersOnTheLineAndSectionRules) {
    // The catalog reader skips a line whose first field is blank. The circle reader keeps it and
    // puts 0 for a blank among the first two fields: an empty line gives four empty pieces and so
    // 0, 0 and two empty cells after the section name. The literal is broken after \x1A because
    // the c that follows would otherwise be read as part of the hex escape.
    const std::vector<LoadCase> cases = {
        {"section and a row", "*ComiketGenre\r\n12\tSF\r\n",
         {{"*ComiketGenre", "12", "SF", "", "", ""}}, {{"*ComiketGenre", "12", "SF", "", "", ""}}},
        {"row before any section", "a\tb\n*S\nc\n",
         {{"a", "b", "", "", ""}, {"*S", "c", "", "", ""}}, {{"a", "b", "", "", ""}, {"*S", "c", "0", "", ""}}},
        {"blank first field", "*S\n\tx\n \t\ty\n",
         {}, {{"*S", "0", "x", "", "", ""}, {"*S", "0", "0", "y", "", "", ""}}},
        {"empty line", "*S\r\n\r\n", {}, {{"*S", "0", "0", "", ""}}},
        {"comment, and a hash after spaces is data", "*S\n#x\ty\n  #z\n",
         {{"*S", "  #z", "", "", ""}}, {{"*S", "  #z", "0", "", ""}}},
        {"section name keeps its spaces", "*ComiketDate  \t9\n1\n",
         {{"*ComiketDate  ", "1", "", "", ""}}, {{"*ComiketDate  ", "1", "0", "", ""}}},
        {"line ending in a tab", "*S\na\t\n", {{"*S", "a", "", "", "", ""}}, {{"*S", "a", "0", "", "", ""}}},
        {"non-blank fields keep their spaces", "*S\n1 \t2 \n",
         {{"*S", "1 ", "2 ", "", "", ""}}, {{"*S", "1 ", "2 ", "", "", ""}}},
        {"full-width space is not blank", "*S\n\x81\x40\n",
         {{"*S", "\x81\x40", "", "", ""}}, {{"*S", "\x81\x40", "0", "", ""}}},
        {"lone CR dropped, Ctrl-Z ends the file", "*S\na\rb\r\n\x1A" "c\n",
         {{"*S", "ab", "", "", ""}}, {{"*S", "ab", "0", "", ""}}},
        {"last line without a break", "*S\nx\ty", {{"*S", "x", "y", "", "", ""}}, {{"*S", "x", "y", "", "", ""}}},
        {"a blank second field gets a default only in circle files", "*S\n7\t \t3\n",
         {{"*S", "7", " ", "3", "", "", ""}}, {{"*S", "7", "0", "3", "", "", ""}}},
        {"a lone lead byte at the end of a line takes the first appended tab", "*S\n1\t2\x82\n",
         {{"*S", "1", "2\x82\t", "", ""}}, {{"*S", "1", "2\x82\t", "", ""}}},
        {"a NUL ends the line before the appended tabs", std::string("*S\n1\t2\0x\n", 9),
         {{"*S", "1", "2"}}, {{"*S", "1", "2"}}},
    };
    for (const auto& c : cases) {
        // Both loads go through the same job, so a row left over from the load before would fail
        // the comparison.
        EXPECT_EQ(load(c.content, false), c.catalogRows) << "catalog: " << c.name;
        EXPECT_EQ(load(c.content, true), c.circleRows) << "circle: " << c.name;
    }
}

TEST_F(ReaderTest, FieldBeyondTheRowIsAListIndexError) {
    load("*ComiketGenre\n12\tSF\n", false);
    const CatalogRow& row = job.mainTable.at(0);
    // The row holds the section name, two fields and three empty pieces, so index 5 is its last
    // cell.
    EXPECT_EQ(row.field(5), "");
    try {
        (void)row.field(6);
        FAIL() << "field 6 exists";
    } catch (const ListIndexError& e) {
        EXPECT_EQ(e.message(), "リストのインデックスが範囲を超えています (6)");
    }
}

TEST_F(ReaderTest, MissingFileKeepsTheTable) {
    load("*S\n1\n2\n", false);
    // A reader has to find the file before it clears the table, or the two rows loaded above would
    // be lost.
    EXPECT_THROW(job.LoadCatalogTable(dir / "NONE.TXT"), FileNotFoundError);
    EXPECT_THROW(job.LoadCircleTable(dir / "NONE.TXT"), FileNotFoundError);
    EXPECT_EQ(job.mainTable.size(), 2u);
}

TEST_F(ReaderTest, CircleReaderReportsProgressEvery100Rows) {
    std::string content = "*Circle\r\n";
    for (int i = 0; i < 250; ++i) content += std::to_string(i) + "\t1\r\n";
    // Drops anything recorded before the load, so that front() is the reader's own first call.
    status.calls.clear();
    load(content, true);
    EXPECT_EQ(status.calls.front(), "range:0,12800");
    // The 250 rows have indices 0 to 249, so reports come at 0, 100 and 200 and none marks the
    // end.
    EXPECT_EQ(status.positions, (std::vector<int>{0, 0, 0, 100, 200}));  // range start, section line, first row
    EXPECT_EQ(status.pumps, 4);
}

} // namespace
} // namespace vesk
