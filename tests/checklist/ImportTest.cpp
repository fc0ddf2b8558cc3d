// The check list import: Ver.1 test, days, colours, the 1000-check limit, memos.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cardformat/CheckFiles.h"
#include "checklist/Form_CheckListToData.h"
#include "checklist/ImportRun.h"
#include "common/errors.h"
#include "common/PathText.h"
#include "tests/checklist/ChecklistFixtures.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::csvCircleLine;
using test::slurp;

const std::string kHeader = "CATAROM,100,ComicMarket78,Windows";

// Makes a check that accepts E and classes derived from it. It uses EXPECT, so a wrong type is
// reported with the error's text and the remaining checks of the case still run.
template <class E>
std::function<void(const VeskError&)> isA() {
    return [](const VeskError& e) { EXPECT_NE(dynamic_cast<const E*>(&e), nullptr) << e.what(); };
}

// A damaged-file error naming the file.
std::function<void(const VeskError&)> damaged(const std::string& name) {
    // The name is captured by value because the returned function outlives the argument. Only the
    // last part of the subject is compared, as the folder above it is a temporary one.
    return [name](const VeskError& e) {
        EXPECT_NE(dynamic_cast<const FormatError*>(&e), nullptr) << e.what();
        EXPECT_EQ(fs::path(e.subject()).filename().string(), name) << e.what();
    };
}

class Import : public ::testing::Test {
protected:
    Import() {
        // Three days starting at pages 2, 610 and 1220; day tops 0, 1000, 2200.
        test::writeDateFile(work(), {2, 610, 1220});
        // The circles are thus 0 to 999 on day 1, 1000 to 2199 on day 2 and 2200 to 3099 on day 3.
        // A memo's row is the serial less the day top: serial 1005 is row 5 of day 2.
        test::writeDayTopFile(work(), {{0, 1000}, {1000, 1200}, {2200, 900}});
    }
    fs::path program() const { return tmp / "prog"; }
    // Lies outside tmp / "card", so tests can delete the card between cases and keep the work
    // tree.
    fs::path work() const { return program() / "DATA"; }
    fs::path dest() const { return tmp / "card" / "VESK_DS" / "CheckList"; }

    // Runs the import of the lines (joined with CR LF) through Button1Click.
    void run(const std::vector<std::string>& lines) {
        // Builds a new job per call, so no state passes from one run to the next except through
        // status, prompts and the files. Errors escape to the caller.
        std::string csv;
        for (const std::string& l : lines) csv += l + "\r\n";
        test::spit(tmp / "list.csv", csv);
        TCheckListToData job(WorkTree(work()), status, prompts);
        job.Edit1 = tmp / "list.csv";
        job.Edit2 = dest();
        job.Button1Click();
    }
    std::vector<CheckSlot> checks(int day) const {
        const fs::path p = dest() / ("Check" + std::to_string(day) + ".dat");
        const std::string bytes = slurp(p);
        // The size does not depend on the number of checks: 2 bytes and then 1024 slots of 4 bytes
        // make 4098. That leaves room for the 1000 checks a day may have.
        EXPECT_EQ(bytes.size(), 4098u) << p;
        return readCheckFile(bytes, p.string());
    }
    std::vector<std::string> memos(int day) const {
        const fs::path p = dest() / ("C_Memo" + std::to_string(day) + ".dat");
        return readMemoFile(slurp(p), p.string());
    }
    bool exists(const std::string& name) const { return fs::exists(dest() / name); }

    test::TempDir tmp;
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
};

TEST_F(Import, Ver1Test) {
    struct Case { const char* what; std::vector<std::string> lines; bool passes; };
    // Lines without content before the header are passed over, and ",,x,y" counts as one although
    // later fields are filled. The first remaining line must have exactly CATAROM in field 0,
    // after quotes are removed; spaces and letter case are not forgiven.
    const Case cases[] = {
        {"export header", {kHeader}, true},
        {"field 0 only", {"CATAROM"}, true},
        {"quoted", {"\"CATAROM\",100"}, true},
        {"blank lines first", {"", "   ", ",,x,y", kHeader}, true},
        {"leading space", {" CATAROM,100"}, false},
        {"trailing space", {"CATAROM ,100"}, false},
        {"lower case", {"catarom,100"}, false},
        {"longer", {"CATAROMS,100"}, false},
        {"a circle line first", {csvCircleLine("5", "1", "100"), kHeader}, false},
        {"only blank lines", {"", ",,,"}, false},
        {"empty file", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp / "card");
        prompts.messages.clear();
        prompts.beeps = 0;
        run(c.lines);
        if (c.passes) {
            EXPECT_TRUE(prompts.messages.empty());
            // The header alone is enough for files of all three days, since the days come from
            // L_Date.dat and not from the list.
            EXPECT_TRUE(exists("Check1.dat") && exists("Check3.dat") && exists("C_Memo3.dat"));
        } else {
            EXPECT_EQ(prompts.beeps, 1);
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_EQ(prompts.messages[0].text, "保存形式がVer.1ではないと思われます。\r\n変換作業を中止します。");
            EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
            EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::Abort);
            EXPECT_TRUE(test::snapshot(dest()).empty()) << "nothing is written";
        }
    }
}

TEST_F(Import, DayOfEachLineFromItsPage) {
    // serial, page, expected day (0: none)
    struct Case { int serial; std::string page; int day; };
    // A line belongs to the last day whose first page is not above its page: 609 is below 610 and
    // stays on day 1, and 5000 falls on day 3 because the last day has no upper end. Page 1 comes
    // before the first day, and blank or negative pages give no day.
    const Case cases[] = {{10, "609", 1}, {1010, "610", 2}, {2210, "5000", 3}, {11, "2", 1},
                          {12, "1", 0},   {13, "", 0},      {14, "  ", 0},     {15, "-5", 0}, {1011, " 611 ", 2}};
    std::vector<std::string> lines = {kHeader};
    for (const Case& c : cases) lines.push_back(csvCircleLine(std::to_string(c.serial), "2", c.page));
    run(lines);
    // Index 0 stays empty, so that the index is the day number.
    std::vector<std::vector<uint16_t>> got(4);
    for (int d = 1; d <= 3; ++d)
        for (const CheckSlot& s : checks(d)) got[d].push_back(s.circle);
    std::vector<std::vector<uint16_t>> expected(4);
    for (const Case& c : cases)
        if (c.day) expected[c.day].push_back(static_cast<uint16_t>(c.serial));
    EXPECT_EQ(got, expected);
}

// Colours are tested as text before they are read as numbers: "0" and blanks mean no check, but
// "00" gives a check of colour 0. The slot keeps one byte of the colour, so 258 becomes 258 - 256
// = 2.
TEST_F(Import, ColourFieldDecidesTheCheckSlotButNotTheMemo) {
    struct Case { std::string colour; bool slot; uint8_t value; };
    const Case cases[] = {{"", false, 0}, {"0", false, 0}, {" ", false, 0}, {"00", true, 0},
                          {"12", true, 12}, {"3", true, 3}, {" 9 ", true, 9}, {"258", true, 2}};
    std::vector<std::string> lines = {kHeader};
    int serial = 100;
    for (const Case& c : cases) {
        lines.push_back(csvCircleLine(std::to_string(serial), c.colour, "100", "m" + std::to_string(serial)));
        ++serial;
    }
    // A negative serial gives no check even with a colour set, so the expected slots leave it out.
    lines.push_back(csvCircleLine("-1", "5", "100", "never"));
    run(lines);
    std::vector<CheckSlot> expected;
    serial = 100;
    for (const Case& c : cases) {
        if (c.slot) expected.push_back({static_cast<uint16_t>(serial), 1, c.value});
        ++serial;
    }
    EXPECT_EQ(checks(1), expected);
    const std::vector<std::string> m = memos(1);
    // Guards the indexing below. Day 1 starts at circle 0, so a serial is also its row in this
    // file.
    ASSERT_EQ(m.size(), 1000u);
    serial = 100;
    for (const Case& c : cases) {
        EXPECT_EQ(m[serial], "m" + std::to_string(serial)) << "colour '" << c.colour << "'";
        ++serial;
    }
}

// Days 1 and 3 get one check each, to show what an overflow on day 2 leaves behind: day 1 stays
// written, while day 2 and the days after it get no files.
TEST_F(Import, ThousandChecksADayAndNoMore) {
    for (int n : {1000, 1001}) {
        SCOPED_TRACE(n);
        fs::remove_all(tmp / "card");
        prompts.messages.clear();
        std::vector<std::string> lines = {kHeader, csvCircleLine("3", "1", "100")};
        // The serials run to 1999 or 2000, inside day 2, so the number of checks is the sole
        // difference between the two rounds.
        for (int i = 0; i < n; ++i) lines.push_back(csvCircleLine(std::to_string(1000 + i), "1", "700"));
        lines.push_back(csvCircleLine("2200", "1", "1300"));
        run(lines);
        EXPECT_EQ(checks(1).size(), 1u);
        EXPECT_TRUE(exists("C_Memo1.dat"));
        if (n == 1000) {
            EXPECT_TRUE(prompts.messages.empty());
            EXPECT_EQ(checks(2).size(), 1000u);
            EXPECT_EQ(checks(3).size(), 1u);
        } else {
            ASSERT_EQ(prompts.messages.size(), 1u);
            // The beep count is not reset between the rounds, so 1 here also shows that the round
            // with 1000 checks did not beep.
            EXPECT_EQ(prompts.beeps, 1);
            EXPECT_EQ(prompts.messages[0].text,
                      "一日あたりの最大チェック数(1000件)を超えています。\n\rチェック数を減らしてから再度変換を行ってください。\n\r"
                      "作業を中止します。");
            EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
            EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::Ok);
            for (const char* name : {"Check2.dat", "C_Memo2.dat", "Check3.dat", "C_Memo3.dat"}) EXPECT_FALSE(exists(name)) << name;
        }
    }
}

TEST_F(Import, MemoTexts) {
    const std::string longMemo(200, 'x');
    struct Case { std::string memo; std::string stored; };
    // A backslash followed by n or N becomes one space, and trailing spaces are cut. At most 159
    // bytes are kept: without its last two bytes the 162-byte record has 160 for text, so a
    // closing zero remains. The quoted cases bring their own CSV quotes.
    const Case cases[] = {
        {test::sjis("1日目") + "\\n" + test::sjis("東A01"), test::sjis("1日目 東A01")},
        {"a\\Nb\\nc", "a b c"},
        {"  ", ""},
        {"trail   ", "trail"},
        {longMemo, longMemo.substr(0, 159)},
        {"\"q,uoted\"", "q,uoted"},
        {"\"say \"\"hi\"\"\"", "say \"hi\""},
    };
    std::vector<std::string> lines = {kHeader};
    int serial = 1000;  // day 2: rows 0, 1, ...
    for (const Case& c : cases) lines.push_back(csvCircleLine(std::to_string(serial++), "1", "700", c.memo));
    run(lines);
    const std::string raw = slurp(dest() / "C_Memo2.dat");
    ASSERT_EQ(raw.size(), 2 + 162u * 1200);
    // The count is stored low byte first: B0 04 is 0x04B0, or 1200, the number of circles on day
    // 2.
    EXPECT_EQ(raw.substr(0, 2), test::hexBytes("B0 04"));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        // The text field starts its record; the record's last two bytes stay 0.
        const std::string expected = cases[k].stored + std::string(162 - cases[k].stored.size(), '\0');
        // Compares whole records, so bytes left behind a short text would show up as well.
        EXPECT_EQ(raw.substr(2 + 162 * k, 162), expected) << k;
    }
    // The seven cases end at offset 2 + 162 * 7 = 1136; from there to the end of the file there
    // may be nothing but zeros.
    EXPECT_EQ(raw.find_first_not_of('\0', 2 + 162 * std::size(cases)), std::string::npos);
}

TEST_F(Import, DuplicateSerialsAndRowsOutsideTheDay) {
    run({kHeader,
         csvCircleLine("1005", "1", "700", "first"),
         csvCircleLine("1005", "2", "700", "second"),
         csvCircleLine("999", "3", "700", "before the day"),   // row -1 of day 2
         csvCircleLine("2200", "4", "700", "after the day"),   // row 1200 of day 2
         csvCircleLine("66541", "5", "700", "wraps")});        // 65536 + 1005
    // Each line gives a slot in list order, whether its serial is a duplicate or lies outside the
    // day. Slots hold 16 bits of the serial, so 66541 is stored as 66541 - 65536 = 1005.
    EXPECT_EQ(checks(2), (std::vector<CheckSlot>{{1005, 1, 1}, {1005, 1, 2}, {999, 1, 3}, {2200, 1, 4}, {1005, 1, 5}}));
    const std::vector<std::string> m = memos(2);
    ASSERT_EQ(m.size(), 1200u);
    // The later memo of a duplicate replaces the earlier one. The memo "wraps" does not reach this
    // row, because its row comes from the full serial: 66541 - 1000 = 65541, far outside the day's
    // 1200.
    EXPECT_EQ(m[5], "second");
    for (std::size_t k = 0; k < m.size(); ++k)
        if (k != 5) {
            EXPECT_EQ(m[k], "") << k;
        }
}

TEST_F(Import, NoChecksStillGiveFullSizeFiles) {
    run({kHeader});
    for (int d = 1; d <= 3; ++d) {
        EXPECT_TRUE(checks(d).empty());
        // The first slot follows the two-byte head. An unused one has circle FFFF, then 00 and FF,
        // and readCheckFile leaves such slots out, which is why checks() is empty for a file of
        // full size.
        EXPECT_EQ(slurp(dest() / ("Check" + std::to_string(d) + ".dat")).substr(2, 4), test::hexBytes("FF FF 00 FF"));
    }
    EXPECT_EQ(memos(3).size(), 900u);
}

TEST_F(Import, DayWithoutDayTopGetsItsCheckFileOnly) {
    // Only two day tops remain for three days. Serial 2205 on page 1300 still gets its check, but
    // without a day top there is no row for its memo.
    test::writeDayTopFile(work(), {{0, 1000}, {1000, 1200}});
    run({kHeader, csvCircleLine("2205", "7", "1300", "m")});
    EXPECT_EQ(checks(3), (std::vector<CheckSlot>{{2205, 1, 7}}));
    EXPECT_FALSE(exists("C_Memo3.dat"));
    EXPECT_TRUE(exists("C_Memo2.dat"));
}

// The files left behind show when each fault is noticed. Serials and pages are read before the
// first write, a colour only when its day is written. A damaged L_DayTop.dat stops the run before
// any write, but a missing one only after Check1.dat.
TEST_F(Import, FailuresOfTheWorkTreeAndTheLines) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::function<void(const fs::path&)> prepare;
        std::function<void(const VeskError&)> expectError;
        std::vector<std::string> written;  // files that exist afterwards
    };
    const std::string ok = csvCircleLine("5", "1", "100");
    // An intact L_DayTop.dat needs 2 bytes and 4 per day it counts. The cut file counts 3 days, so
    // 14 bytes, but has 8; the one counting 2 days needs 10 and has 6.
    const Case cases[] = {
        {"serial not a number", {kHeader, ok, csvCircleLine("s5", "1", "100")}, nullptr, isA<ConvertError>(), {}},
        {"page not a number", {kHeader, ok, csvCircleLine("6", "1", "p")}, nullptr, isA<ConvertError>(), {}},
        {"bad colour on day 2", {kHeader, ok, csvCircleLine("1001", "red", "700")}, nullptr, isA<ConvertError>(),
         {"Check1.dat", "C_Memo1.dat"}},
        {"no L_Date.dat", {kHeader, ok}, [](const fs::path& w) { fs::remove(w / "CDATA" / "L_Date.dat"); },
         isA<FileNotFoundError>(), {}},
        {"L_Date.dat count beyond its size", {kHeader, ok},
         [](const fs::path& w) { test::spit(w / "CDATA" / "L_Date.dat", test::hexBytes("03 00 00 00 00 00 02 00")); },
         isA<FormatError>(), {}},
        {"no L_DayTop.dat", {kHeader, ok}, [](const fs::path& w) { fs::remove(w / "CDATA" / "L_DayTop.dat"); },
         isA<FileNotFoundError>(), {"Check1.dat"}},
        // A damaged L_DayTop.dat would lose every memo: nothing is written.
        {"L_DayTop.dat cut inside day 2", {kHeader, ok},
         [](const fs::path& w) { test::spit(w / "CDATA" / "L_DayTop.dat", test::hexBytes("03 00 00 00 E8 03 E8 03")); },
         damaged("L_DayTop.dat"), {}},
        {"L_DayTop.dat of one byte", {kHeader, ok},
         [](const fs::path& w) { test::spit(w / "CDATA" / "L_DayTop.dat", test::hexBytes("03")); },
         damaged("L_DayTop.dat"), {}},
        {"L_DayTop.dat empty", {kHeader, ok}, [](const fs::path& w) { test::spit(w / "CDATA" / "L_DayTop.dat", ""); },
         damaged("L_DayTop.dat"), {}},
        {"L_DayTop.dat whose count is one entry short", {kHeader, ok},
         [](const fs::path& w) { test::spit(w / "CDATA" / "L_DayTop.dat", test::hexBytes("02 00 00 00 E8 03")); },
         damaged("L_DayTop.dat"), {}},
        {"11 fields of its own", {kHeader, ok, "1001,1,700,3,4,5,6,7,8,9,10"}, nullptr, isA<ListIndexError>(),
         {"Check1.dat", "C_Memo1.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp / "card");
        // Both files are written again for each case, because prepare damages or removes them and
        // the work tree is not deleted in between.
        test::writeDateFile(work(), {2, 610, 1220});
        test::writeDayTopFile(work(), {{0, 1000}, {1000, 1200}, {2200, 900}});
        if (c.prepare) c.prepare(work());
        try {
            run(c.lines);
            ADD_FAILURE() << "no error";
        } catch (const VeskError& e) {
            c.expectError(e);
        }
        std::vector<std::string> names;
        for (const auto& [name, bytes] : test::snapshot(dest())) names.push_back(name);
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.written;
        std::sort(expected.begin(), expected.end());
        // Compares the complete set of names, so a file written too early fails the case just as a
        // missing one does.
        EXPECT_EQ(names, expected);
    }
}

// Days past an intact L_DayTop.dat's count get their check file and no memo file; the
// count's own entries are enough, whatever follows them.
TEST_F(Import, AnIntactDayTopFileShorterThanTheDays) {
    // The count of 1 needs 2 + 4 = 6 bytes, giving day top 0 and 1000 circles; the seventh byte,
    // FF, is ignored.
    test::spit(work() / "CDATA" / "L_DayTop.dat", test::hexBytes("01 00 00 00 E8 03 FF"));
    run({kHeader, csvCircleLine("5", "1", "100", "m"), csvCircleLine("1001", "2", "700")});
    EXPECT_EQ(memos(1)[5], "m");
    EXPECT_EQ(checks(2), (std::vector<CheckSlot>{{1001, 1, 2}}));
    EXPECT_FALSE(exists("C_Memo2.dat"));
    EXPECT_TRUE(exists("Check3.dat"));
}

// Without any day in L_Date.dat there is no day to fill: no serial is read (a page still is)
// and nothing is written.
TEST_F(Import, NoDaysNoSerialRead) {
    test::writeDateFile(work(), {});
    struct Case { const char* what; std::string line; bool fails; };
    // The third field of the COLOR line, FF00FF, stands where a circle line has its page and would
    // fail as a number. The case passes because such lines are dropped before the page is read.
    const Case cases[] = {
        {"serial not a number", csvCircleLine("abc", "1", "100"), false},
        {"a COLOR line is skipped", "COLOR,1,FF00FF", false},
        {"page not a number", csvCircleLine("5", "1", "p"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp / "card");
        if (c.fails)
            EXPECT_THROW(run({kHeader, c.line}), ConvertError);
        else
            EXPECT_NO_THROW(run({kHeader, c.line}));
        EXPECT_TRUE(test::snapshot(dest()).empty());
        EXPECT_TRUE(prompts.messages.empty());
    }
}

TEST_F(Import, TwelveFieldsOfItsOwnAreEnough) {
    // Index 11 is the last field needed: the same line with eleven fields raises ListIndexError.
    // Its text here, "11", does not become the memo, which stays empty.
    run({kHeader, "1001,4,700,3,4,5,6,7,8,9,10,11"});
    EXPECT_EQ(checks(2), (std::vector<CheckSlot>{{1001, 1, 4}}));
    EXPECT_EQ(memos(2)[1], "");
}

TEST_F(Import, KeepsEarlierFilesOfDaysItDoesNotReach) {
    test::spit(dest() / "D_Buy1.dat", "purchases");
    // The work tree has three days, so a file of a fourth is beyond those the import writes and
    // must survive unchanged.
    test::spit(dest() / "Check4.dat", "day four");
    run({kHeader, csvCircleLine("5", "1", "100")});
    EXPECT_EQ(slurp(dest() / "D_Buy1.dat"), "purchases");
    EXPECT_EQ(slurp(dest() / "Check4.dat"), "day four");
}

TEST_F(Import, RefusesAListCardOrWorkTreeOfAnotherCatalog) {
    const fs::path card = tmp / "card" / "VESK_DS";
    // The message names the VESK_DS folder, although the destination given to the job is the
    // CheckList folder inside it.
    const std::string mismatch =
        "カードのデータが変換済みデータと一致しません。このカードに変換したカタログで作業してください: " + folderText(card);
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::string header;
        std::string refusal;  // empty: imported
    };
    // The mismatch cases start from an exact copy of the work tree's CDATA and change one file, so
    // each shows that this file alone is enough for a refusal. Only the low 8 bits of the event
    // number are compared: 334 - 256 = 78 is accepted.
    const Case cases[] = {
        {"card of the same conversion", [&] { fs::copy(work() / "CDATA", card / "CDATA"); }, kHeader, ""},
        {"card without CDATA", [] {}, kHeader, ""},
        {"card of another event", [&] { fs::copy(work() / "CDATA", card / "CDATA"); test::writeDefFile(card, 79); },
         kHeader, mismatch},
        {"card with other days", [&] { fs::copy(work() / "CDATA", card / "CDATA"); test::writeDateFile(card, {2, 600}); },
         kHeader, mismatch},
        {"card with other day tops",
         [&] { fs::copy(work() / "CDATA", card / "CDATA"); test::writeDayTopFile(card, {{0, 1000}, {1000, 1200}}); },
         kHeader, mismatch},
        {"card whose DEF.dat alone is there", [&] { test::writeDefFile(card, 78); }, kHeader, ""},
        {"list of another event", [] {}, "CATAROM,100,ComicMarket79,Windows",
         "チェックリストのイベント (ComicMarket79) が変換済みデータのイベント (78) と一致しません"},
        {"event number's low 8 bits", [] {}, "CATAROM,100,ComicMarket334,Windows", ""},
        {"header without an event number", [] {}, "CATAROM,100,Comic,Windows", ""},
        {"unfinished conversion", [&] { WorkTree(work()).markConversionUnfinished(); }, kHeader,
         "前回の変換が最後まで終わっていません。もう一度データ変換を行ってください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp / "card");
        // fs::copy creates the CDATA folder itself but not its parents, so the card folder has to
        // exist before setUp runs.
        fs::create_directories(card);
        // Undoes the unfinished mark and any other event number before setUp, because the work
        // tree is shared by the cases and some of them copy it to the card.
        WorkTree(work()).markConversionFinished();
        test::writeDefFile(work(), 78);
        prompts.messages.clear();
        c.setUp();
        // Built here and not through run(), since the refusal has to be read from the job
        // afterwards.
        TCheckListToData job(WorkTree(work()), status, prompts);
        test::spit(tmp / "list.csv", c.header + "\r\n" + csvCircleLine("5", "1", "100") + "\r\n");
        job.Edit1 = tmp / "list.csv";
        job.Edit2 = dest();
        job.Button1Click();
        EXPECT_EQ(job.refusal, c.refusal);
        if (c.refusal.empty()) {
            EXPECT_TRUE(prompts.messages.empty());
            EXPECT_TRUE(exists("Check1.dat"));
        } else {
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_EQ(prompts.messages[0].text, c.refusal);
            EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
            EXPECT_TRUE(test::snapshot(dest()).empty()) << "nothing is written";
        }
    }
}

TEST_F(Import, ColourLinesAfterTheHeaderAreSkipped) {
    const std::vector<std::string> plain = {kHeader, csvCircleLine("5", "1", "100", "memo"),
                                            csvCircleLine("1003", "2", "700")};
    run(plain);
    const auto without = test::snapshot(dest());
    ASSERT_FALSE(without.empty());
    // The second run needs an empty card. Checks left from the first would be moved to a backup
    // folder inside dest(), and the two snapshots could not be equal.
    fs::remove_all(tmp / "card");
    // Colour lines are recognised in any letter case, with any number of fields and at any place
    // after the header, even as the last line.
    run({kHeader, "COLOR,1,FF00FF,000000", csvCircleLine("5", "1", "100", "memo"), "color,2,1234,5678",
         "Color,3", csvCircleLine("1003", "2", "700"), "COLOR"});
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(test::snapshot(dest()), without);
    // Before the header a colour line is the first line: not a Ver.1 list.
    fs::remove_all(tmp / "card");
    run({"COLOR,1,FF00FF,000000", kHeader, csvCircleLine("5", "1", "100")});
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, kNotVer1Message);
}

// When the chosen folder contains VESK_DS, the first question decides between that folder and the
// chosen one itself. Both answers lead to an import; they differ in where CheckList is created.
TEST(ImportRun, ACardRootIsAskedAbout) {
    for (const bool intoVeskDs : {true, false}) {
        SCOPED_TRACE(intoVeskDs);
        test::TempDir tmp;
        const fs::path work = tmp / "DATA";
        test::writeDateFile(work, {2});
        test::writeDayTopFile(work, {{0, 10}});
        fs::create_directories(tmp / "card" / "VESK_DS");
        test::spit(tmp / "list.csv", kHeader + "\r\n" + csvCircleLine("5", "1", "100") + "\r\n");
        test::RecordingStatus status;
        test::ScriptedPrompts prompts;
        // The first answer is for the VESK_DS question. The second accepts the confirmation that
        // follows, without which the run would not go on to import.
        prompts.answers = {intoVeskDs, true};
        ImportRun run(WorkTree(work), status, prompts, ErrorStyle::Window);
        ASSERT_TRUE(run.Run({tmp / "list.csv", tmp / "card"}).done());
        ASSERT_GE(prompts.confirmations.size(), 2u);
        EXPECT_EQ(prompts.confirmations[0], "選んだフォルダには VESK_DS フォルダがあります。" +
                                                pathText(tmp / "card" / "VESK_DS") + " に取り込みますか？");
        const fs::path written = intoVeskDs ? tmp / "card" / "VESK_DS" / "CheckList" : tmp / "card" / "CheckList";
        EXPECT_TRUE(fs::exists(written / "Check1.dat"));
        // The second question must name the folder that results from the first answer, so the user
        // confirms the place that is really written.
        EXPECT_NE(prompts.confirmations[1].find(written.string()), std::string::npos) << prompts.confirmations[1];
    }
}

} // namespace
} // namespace vesk
