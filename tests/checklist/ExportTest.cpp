// The check list export: header, colours, memos of visits and purchases, the lines of a
// check's circle, the days read, and card files that cannot be trusted.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <random>

#include "checklist/CircleLineTable.h"
#include "checklist/CsvFields.h"
#include "checklist/ExportRun.h"
#include "checklist/Form_Make_CheckList_For_PC.h"
#include "common/StopToken.h"
#include "common/errors.h"
#include "common/text.h"
#include "tests/checklist/ChecklistFixtures.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::HandheldDay;
using test::purchases;
using test::sjis;
using test::slurp;

const std::string kHeader78 = "CATAROM,100,ComicMarket78,Windows\r\n";

// The CSV line the export writes for a circle row (fields 0..15) with a colour and memo.
std::string expectedLine(const std::string& serial, int colour, const std::vector<std::string>& row,
                         const std::string& memo) {
    std::vector<std::string> v = {serial, std::to_string(colour)};
    for (int k = 2; k <= 9; ++k) v.push_back(row[k]);
    for (int k = 11; k <= 15; ++k) v.push_back(row[k]);
    v.push_back(row[0]);
    v.push_back(row[1]);
    v.push_back(memo);
    v.push_back(row[10]);
    std::string line;
    for (const std::string& s : v) line += s + ",";
    return line + "\r\n";
}

class Export : public ::testing::Test {
protected:
    // Days of 5, 3 and 4 circles: day tops 0, 5 and 8.
    Export() {
        test::writeDefFile(card(), 78);
        test::writeDayTopFile(card(), {{0, 5}, {5, 3}, {8, 4}});
        const int counts[] = {0, 5, 3, 4}, tops[] = {0, 0, 5, 8};
        for (int d = 1; d <= 3; ++d) {
            for (int r = 0; r < counts[d]; ++r) rows[d].push_back(test::circleRow(d, r, 100 * d + r));
            test::writeFullText(card(), d, tops[d], rows[d]);
            day(d, {static_cast<std::size_t>(counts[d]), {}, {}});
        }
    }
    fs::path card() const { return tmp / "VESK_DS"; }
    fs::path out() const { return tmp / "out"; }
    fs::path csvPath() const { return out() / "VESK_DS_Check.csv"; }
    void day(int d, const HandheldDay& data) { test::writeHandheldDay(card(), d, data); }

    std::string run(const std::string& colour = "0") {
        fs::create_directories(out());
        TMake_CheckList_For_PC job(disk);
        job.Edit1 = card() / "";
        job.Edit2 = out() / "";
        job.Edit4 = colour;
        job.Button1Click();
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_TRUE(status.calls.empty());
        return slurp(csvPath());
    }

    using Rows = std::vector<std::vector<std::string>>;
    std::vector<Rows> rows = std::vector<Rows>(4);
    test::TempDir tmp;
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    test::FaultyDisk disk;  // the real disk, with the faults a case sets
};

TEST_F(Export, HeaderOnlyWithoutChecks) {
    EXPECT_EQ(run(), kHeader78);
    test::writeDefFile(card(), 334);  // the low 8 bits: 78 again
    EXPECT_EQ(run(), kHeader78);
    test::writeDefFile(card(), 255);
    EXPECT_EQ(run(), "CATAROM,100,ComicMarket255,Windows\r\n");
}

TEST_F(Export, OneLineLaidOut) {
    day(1, {5, {{2, 0, 4}}, {}});
    EXPECT_EQ(run(), kHeader78 +
                         "2,4,102,d1r2f3,d1r2f4,d1r2f5,d1r2f6,d1r2f7,d1r2f8,d1r2f9,d1r2f11,d1r2f12,d1r2f13,d1r2f14,"
                         "d1r2f15,*Circle,d1r2f1,,d1r2f10,\r\n");
}

TEST_F(Export, ColourOfTheSlotOrTheDefault) {
    struct Case { uint8_t slot; std::string defaultColour; int written; };
    const Case cases[] = {{4, "0", 4}, {4, "7", 4}, {1, "0", 1}, {9, "3", 9}, {0, "0", 0},
                          {0, "5", 5}, {12, "0", 0}, {12, "5", 5}, {255, "9", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " default " + c.defaultColour);
        day(2, {3, {{6, 0, c.slot}}, {}});
        EXPECT_EQ(run(c.defaultColour), kHeader78 + expectedLine("6", c.written, rows[2][1], ""));
    }
}

TEST_F(Export, MemoOfVisitsAndPurchases) {
    struct Case { const char* what; uint8_t flags; std::vector<PurchaseEntry> entries; std::string memo; };
    const Case cases[] = {
        {"nothing", 1, {}, ""},
        {"visited", 8, {}, "訪問済\\n"},
        {"visited among other bits", 0xF9, {}, "訪問済\\n"},
        {"two purchases", 0,
         {{1, 2, 50}, {}, {}, {4, 1, 120}},
         "新刊:500円×2＝1000円\\nグッズ:1200円×1＝1200円\\n合計：2200円\\n"},
        {"visited and bought", 8, {{7, 1, 30}}, "訪問済\\n完売:300円×1＝300円\\n合計：300円\\n"},
        {"quantity 0", 0, {{1, 0, 100}}, "新刊:1000円×0＝0円\\n"},
        {"kind 0 is an entry", 0, {{0, 1, 10}}, "　:100円×1＝100円\\n合計：100円\\n"},
        {"kind 10 and above have no name", 0, {{10, 1, 1}, {200, 2, 1}}, ":10円×1＝10円\\n:10円×2＝20円\\n合計：30円\\n"},
        {"largest values", 0, {{2, 255, 65535}}, "既刊:655350円×255＝167114250円\\n合計：167114250円\\n"},
        {"last entry", 0, {{}, {}, {}, {}, {}, {}, {}, {}, {}, {3, 1, 5}}, "委託:50円×1＝50円\\n合計：50円\\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Row 2 of day 3 (serial 10) bought; the purchases of rows 1 and 3 must not leak in.
        day(3, {4, {{10, c.flags, 3}}, {{1, purchases({{5, 9, 9}})}, {2, purchases(c.entries)}, {3, purchases({{5, 9, 9}})}}});
        EXPECT_EQ(run(), kHeader78 + expectedLine("10", 3, rows[3][2], sjis(c.memo)));
    }
    EXPECT_EQ(sjis("訪問済\\n").size(), 8u);
}

TEST_F(Export, EveryLineOfTheCircleInTableOrderAndNoWrapOfSerials) {
    // Day 1's full text with a repeated serial and serials of 65536 and more.
    const std::vector<std::string> a = test::circleRow(1, 10, 1), b = test::circleRow(1, 11, 1),
                                   c = test::circleRow(1, 12, 1), d = test::circleRow(1, 13, 1);
    test::spit(card() / "DataFull" / "D_Full1.dat",
               test::fullTextLine("3", a) + "\r\n" + test::fullTextLine("65539", b) + "\r\n" +
                   test::fullTextLine("3", c) + "\r\n" + test::fullTextLine("65536", d) + "\r\n");
    day(1, {5, {{3, 0, 1}, {0, 0, 2}, {4, 0, 3}, {3, 0, 4}}, {}});
    EXPECT_EQ(run(), kHeader78 + expectedLine("3", 1, a, "") + expectedLine("3", 1, c, "") +
                         expectedLine("3", 4, a, "") + expectedLine("3", 4, c, ""));
}

TEST_F(Export, DaysOfTheFullTextFilesWithTheirOwnNumbers) {
    // Full text for days 2 and 3 only: their own check files, purchase files and day tops.
    fs::remove(card() / "DataFull" / "D_Full1.dat");
    fs::remove(card() / "CheckList" / "Check1.dat");
    fs::remove(card() / "CheckList" / "D_Buy1.dat");
    day(2, {3, {{7, 8, 2}}, {{2, purchases({{1, 1, 10}})}}});
    day(3, {4, {{8, 0, 5}}, {{0, purchases({{2, 1, 20}})}}});
    EXPECT_EQ(run(), kHeader78 + expectedLine("7", 2, rows[2][2], sjis("訪問済\\n新刊:100円×1＝100円\\n合計：100円\\n")) +
                         expectedLine("8", 5, rows[3][0], sjis("既刊:200円×1＝200円\\n合計：200円\\n")));
}

TEST_F(Export, CheckOfACircleOutsideTheDayHasNoPurchases) {
    // Serial 5 is row 0 of day 2; checked on day 1 (row 5 of 5) it lies outside day 1's records.
    day(1, {5, {{5, 8, 1}, {4, 0, 1}}, {{4, purchases({{1, 1, 1}})}}});
    day(2, {3, {}, {{0, purchases({{1, 9, 9}})}}});
    EXPECT_EQ(run(), kHeader78 + expectedLine("5", 1, rows[2][0], sjis("訪問済\\n")) +
                         expectedLine("4", 1, rows[1][4], sjis("新刊:10円×1＝10円\\n合計：10円\\n")));
}

TEST_F(Export, ValuesWithCommasOrQuotesAreQuoted) {
    std::vector<std::string> row = test::circleRow(1, 0, 100);
    row[4] = "a,b";
    row[6] = "say \"hi\"";
    row[10] = sjis("東,西");
    test::writeFullText(card(), 1, 0, {row});
    day(1, {1, {{0, 0, 2}}, {}});
    const std::string csv = run();
    const std::string line = csv.substr(kHeader78.size(), csv.size() - kHeader78.size() - 2);
    const std::vector<std::string> f = SplitCsvFields(line);
    ASSERT_EQ(f.size(), 20u);
    EXPECT_EQ(f[4], "a,b");
    EXPECT_EQ(f[6], "say \"hi\"");
    EXPECT_EQ(f[18], sjis("東,西"));
    EXPECT_NE(line.find("\"say \"\"hi\"\"\""), std::string::npos);
}

// Card files that do not hold what they say: an error naming the file, and an earlier CSV
// stays as it was.
TEST_F(Export, UntrustedCardFiles) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        std::string file;  // the file the error names
    };
    auto cut = [](const std::string& rel, std::size_t keep) {
        return [rel, keep](const fs::path& c) { test::spit(c / rel, slurp(c / rel).substr(0, keep)); };
    };
    const Case cases[] = {
        {"check file cut inside its records",
         [](const fs::path& c) { test::spit(c / "CheckList/Check2.dat", buildCheckFile({{5, 0, 1}, {6, 0, 1}, {7, 0, 1}}, 3).substr(0, 12)); },
         "Check2.dat"},
        {"check count beyond the file", [](const fs::path& c) { test::spit(c / "CheckList/Check1.dat", test::hexBytes("FF FF 00 00 01 01")); },
         "Check1.dat"},
        {"check file of one byte", [](const fs::path& c) { test::spit(c / "CheckList/Check3.dat", "\x01"); }, "Check3.dat"},
        {"purchase file cut", cut("CheckList/D_Buy1.dat", 2 + 40 * 4 + 3), "D_Buy1.dat"},
        {"purchase count beyond the file", [](const fs::path& c) { test::spit(c / "CheckList/D_Buy2.dat", test::hexBytes("10 00")); },
         "D_Buy2.dat"},
        {"L_DayTop.dat without day 3", [](const fs::path& c) { test::writeDayTopFile(c, {{0, 5}, {5, 3}}); }, "L_DayTop.dat"},
        {"L_DayTop.dat cut inside day 3's day top", cut("CDATA/L_DayTop.dat", 11), "L_DayTop.dat"},
        {"L_DayTop.dat empty", cut("CDATA/L_DayTop.dat", 0), "L_DayTop.dat"},
        {"DEF.dat empty", cut("CDATA/DEF.dat", 0), "DEF.dat"},
        {"DEF.dat missing", [](const fs::path& c) { fs::remove(c / "CDATA/DEF.dat"); }, "DEF.dat"},
        {"check file missing", [](const fs::path& c) { fs::remove(c / "CheckList/Check3.dat"); }, "Check3.dat"},
        {"purchase file missing", [](const fs::path& c) { fs::remove(c / "CheckList/D_Buy1.dat"); }, "D_Buy1.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir other;
        fs::copy(card(), other / "VESK_DS", fs::copy_options::recursive);
        c.spoil(other / "VESK_DS");
        test::spit(csvPath(), "an earlier good CSV");
        TMake_CheckList_For_PC job;
        job.Edit1 = other / "VESK_DS" / "";
        job.Edit2 = out() / "";
        try {
            job.Button1Click();
            ADD_FAILURE() << "no error";
        } catch (const VeskError& e) {
            EXPECT_EQ(fs::path(e.subject()).filename().string(), c.file) << e.what();
        }
        EXPECT_EQ(slurp(csvPath()), "an earlier good CSV");
        EXPECT_EQ(test::snapshot(out()).size(), 1u) << "no temporary file left";
    }
}

// The day top of day j is the value at offset 4j - 2 of L_DayTop.dat, whatever the count at
// offset 0 says; a file too short for it gives the bytes needed and the bytes present.
TEST_F(Export, DayTopsWhateverTheCountSays) {
    day(1, {5, {{2, 0, 4}}, {}});
    day(3, {4, {{9, 0, 5}}, {}});
    const std::string expected = kHeader78 + expectedLine("2", 4, rows[1][2], "") + expectedLine("9", 5, rows[3][1], "");
    ASSERT_EQ(run(), expected);
    const std::string full = slurp(card() / "CDATA/L_DayTop.dat");
    struct Case { const char* what; std::string bytes; std::string error; };
    const Case cases[] = {
        {"count 0", test::hexBytes("00 00") + full.substr(2), ""},
        {"count 1", test::hexBytes("01 00") + full.substr(2), ""},
        {"cut after day 3's day top", full.substr(0, 12), ""},
        {"cut inside day 3's day top", full.substr(0, 11), "3日目の記録がありません (12 バイト必要、11 バイトしかありません)"},
        {"count 0, day 1 only", test::hexBytes("00 00 00 00 05 00"), "2日目の記録がありません (8 バイト必要、6 バイトしかありません)"},
        {"one byte", test::hexBytes("03"), "1日目の記録がありません (4 バイト必要、1 バイトしかありません)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::spit(card() / "CDATA/L_DayTop.dat", c.bytes);
        if (c.error.empty()) {
            EXPECT_EQ(run(), expected);
            continue;
        }
        test::spit(csvPath(), "an earlier good CSV");
        try {
            run();
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.message(), c.error);
            EXPECT_EQ(fs::path(e.subject()).filename().string(), "L_DayTop.dat");
        }
        EXPECT_EQ(slurp(csvPath()), "an earlier good CSV");
    }
}

// A full-text line is split with four tabs appended: exactly three empty fields follow its
// last one, so a line of 13 fields lacks field 16 of the CSV line and one of 14 has it.
TEST_F(Export, ThreeEmptyFieldsAfterTheLastFieldOfAFullTextLine) {
    day(2, {3, {{5, 0, 1}}, {}});
    auto line = [](int fields) {
        std::string text = "5";
        for (int k = 1; k < fields; ++k) text += "\tf" + std::to_string(k);
        return text + "\r\n";
    };
    test::spit(card() / "DataFull" / "D_Full2.dat", line(14));
    EXPECT_EQ(run(), kHeader78 + "5,1,f3,f4,f5,f6,f7,f8,f9,f10,f12,f13,,,,f1,f2,,f11,\r\n");

    test::spit(card() / "DataFull" / "D_Full2.dat", line(13));
    try {
        run();
        ADD_FAILURE() << "no error";
    } catch (const ListIndexError& e) {
        EXPECT_EQ(e.message(), "リストのインデックスが範囲を超えています (16)");
    }
    EXPECT_EQ(slurp(csvPath()), kHeader78 + "5,1,f3,f4,f5,f6,f7,f8,f9,f10,f12,f13,,,,f1,f2,,f11,\r\n");
}

// A CSV of several megabytes goes to its file in pieces: the same bytes as one piece, and a
// write that fails part-way leaves the earlier CSV and no temporary file.
TEST_F(Export, LongCsvIsWrittenWholeOrNotAtAll) {
    std::string fullText, expected = kHeader78;
    for (int r = 0; r < 30000; ++r) {
        const std::vector<std::string> row = test::circleRow(1, r % 500, r);
        fullText += test::fullTextLine("3", row) + "\r\n";
        expected += expectedLine("3", 2, row, "");
    }
    test::spit(card() / "DataFull" / "D_Full1.dat", fullText);
    day(1, {5, {{3, 0, 2}}, {}});
    ASSERT_GT(expected.size(), 2u << 20);
    EXPECT_EQ(run(), expected);

    test::spit(csvPath(), "an earlier good CSV");
    int writes = 0;
    disk.fault = [&writes](std::string_view op, const fs::path&) { return op == "write" && ++writes == 2; };
    EXPECT_THROW(run(), FileIoError);
    disk.fault = nullptr;
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(slurp(csvPath()), "an earlier good CSV");
    EXPECT_EQ(test::snapshot(out()).size(), 1u) << "no temporary file left";
}

// The run reports a step per full-text file read and per day written, and pumps events per
// check; a program closed at a pump returns Cancelled and leaves the earlier CSV.
TEST_F(Export, RunReportsProgressAndStopsWhenClosed) {
    day(1, {5, {{2, 0, 4}, {3, 0, 0}}, {}});
    day(3, {4, {{9, 0, 1}}, {}});
    fs::create_directories(out());
    const ExportRequest request{card(), out(), 0};
    {
        ExportRun exportRun(status, prompts, ErrorStyle::Console);
        EXPECT_TRUE(exportRun.Run(request).done());
    }
    EXPECT_EQ(status.calls.front(), "range:0,6");
    EXPECT_EQ(status.positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(status.pumps, 3 + 3) << "a pump per full-text file and per check";
    const std::string exported = slurp(csvPath());

    // Closed as a Yes to the window's close question closes it: the run's stop token is set.
    struct Closing : test::RecordingStatus {
        explicit Closing(StopToken& token) : stop(token) {}
        int left = 0;
        StopToken& stop;
        void eventPump() override {
            if (left-- == 0) stop.request(StopReason::CloseQuestion);
        }
    };
    for (int closeAt : {0, 3, 5}) {
        SCOPED_TRACE(closeAt);
        test::spit(csvPath(), "an earlier good CSV");
        StopToken stop;
        Closing closing(stop);
        closing.left = closeAt;
        test::ScriptedPrompts quiet;
        ExportRun exportRun(closing, quiet, ErrorStyle::Window, stop);
        const RunResult r = exportRun.Run(request);
        EXPECT_EQ(r.outcome, RunOutcome::Cancelled);
        ASSERT_EQ(quiet.messages.size(), 0u);
        EXPECT_EQ(slurp(csvPath()), "an earlier good CSV");
        EXPECT_EQ(test::snapshot(out()).size(), 1u) << "no temporary file left";
    }
    test::spit(csvPath(), "an earlier good CSV");
    ExportRun again(status, prompts, ErrorStyle::Console);
    EXPECT_TRUE(again.Run(request).done());
    EXPECT_EQ(slurp(csvPath()), exported);
}

// An earlier VESK_DS_Check.csv in the output folder: the run asks whether to replace it
// before the start question; No to either leaves it and reads nothing from the card.
TEST_F(Export, AnEarlierCsvIsReplacedOnlyAfterItsOwnQuestion) {
    day(1, {5, {{2, 0, 4}}, {}});
    fs::create_directories(out());
    const ExportRequest request{card(), out(), 0};
    EXPECT_EQ(ExportRun::outputFile(request), out() / "VESK_DS_Check.csv");
    const std::string replace = "VESK_DS_Check.csv は既にあります。置き換えますか？";
    const std::string start = "以下の設定でデータ作成作業を開始します。よろしいですか？";
    struct Case {
        const char* what;
        const char* earlier;  // the output folder's CSV before the run; none when null
        std::deque<bool> answers;
        std::vector<std::string> asked;  // the start of each question, in order
        RunOutcome outcome;
    };
    const Case cases[] = {
        {"no earlier CSV", nullptr, {true}, {start}, RunOutcome::Done},
        {"replaced", "an earlier CSV", {true, true}, {replace, start}, RunOutcome::Done},
        {"no to the replace", "an earlier CSV", {false}, {replace}, RunOutcome::Declined},
        {"no to the start", "an earlier CSV", {true, false}, {replace, start}, RunOutcome::Declined},
        {"an empty earlier CSV", "", {false}, {replace}, RunOutcome::Declined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(csvPath());
        if (c.earlier) test::spit(csvPath(), c.earlier);
        EXPECT_EQ(ExportRun::replacesFile(request), c.earlier != nullptr);
        test::RecordingStatus progress;
        test::ScriptedPrompts asked;
        asked.answers = c.answers;
        ExportRun exportRun(progress, asked, ErrorStyle::Console);
        EXPECT_EQ(exportRun.Run(request).outcome, c.outcome);
        ASSERT_EQ(asked.confirmations.size(), c.asked.size());
        for (std::size_t i = 0; i < c.asked.size(); ++i)
            EXPECT_EQ(asked.confirmations[i].rfind(c.asked[i], 0), 0u) << asked.confirmations[i];
        if (c.outcome == RunOutcome::Done) {
            EXPECT_EQ(slurp(csvPath()).rfind(kHeader78, 0), 0u);
            EXPECT_EQ(asked.messages.size(), 1u);  // "作業が終了しました。"
        } else {
            EXPECT_EQ(slurp(csvPath()), c.earlier);
            EXPECT_TRUE(progress.calls.empty()) << "the card was read";
            EXPECT_TRUE(asked.messages.empty());
        }
    }
}

// A link under the CSV's name counts as an earlier CSV, even one pointing nowhere; the run
// replaces the link, not the file it points to.
TEST_F(Export, ALinkUnderTheCsvsNameIsAskedAboutAndReplacedItself) {
    fs::create_directories(out());
    const ExportRequest request{card(), out(), 0};
    fs::create_symlink(tmp / "nowhere.csv", csvPath());
    EXPECT_TRUE(ExportRun::replacesFile(request));
    fs::remove(csvPath());

    test::spit(tmp / "elsewhere.csv", "someone's file");
    fs::create_symlink(tmp / "elsewhere.csv", csvPath());
    prompts.answers = {true, true};
    ExportRun replaced(status, prompts, ErrorStyle::Console);
    EXPECT_TRUE(replaced.Run(request).done());
    EXPECT_EQ(prompts.confirmations.size(), 2u);
    EXPECT_FALSE(fs::is_symlink(csvPath()));
    EXPECT_EQ(slurp(csvPath()).rfind(kHeader78, 0), 0u);
    EXPECT_EQ(slurp(tmp / "elsewhere.csv"), "someone's file");
}

// A full-text line of a million empty fields is read without a string for each of them.
TEST_F(Export, LineOfAMillionTabs) {
    const std::vector<std::string> row = test::circleRow(1, 0, 1);
    test::spit(card() / "DataFull" / "D_Full1.dat", test::fullTextLine("3", row) + std::string(1000000, '\t') + "\r\n");
    day(1, {5, {{3, 0, 2}}, {}});
    EXPECT_EQ(run(), kHeader78 + expectedLine("3", 2, row, ""));
}

TEST_F(Export, FullTextLineFaults) {
    test::spit(card() / "DataFull" / "D_Full2.dat", "5\t*Circle\t1\r\nfive\t*Circle\r\n");
    EXPECT_THROW(run(), ConvertError);
    EXPECT_FALSE(fs::exists(csvPath()));
    // A line too short for the fields of a CSV line, met by a check.
    test::spit(card() / "DataFull" / "D_Full2.dat", "5\t*Circle\t1\t2\r\n");
    day(2, {3, {{5, 0, 1}}, {}});
    EXPECT_THROW(run(), ListIndexError);
    EXPECT_FALSE(fs::exists(csvPath()));
}

// The index gives the same lines in the same order as a search of the whole table.
TEST(CircleLineTable, LookupMatchesALinearSearch) {
    std::mt19937 rng(7);
    CircleLineTable table;
    std::vector<int32_t> serials;
    for (int i = 0; i < 5000; ++i) {
        const int pick = static_cast<int>(rng() % 10);
        int32_t s = pick < 6 ? static_cast<int32_t>(rng() % 300)
                  : pick < 8 ? static_cast<int32_t>(65536 + rng() % 300)
                  : pick < 9 ? -static_cast<int32_t>(rng() % 300) - 1
                             : static_cast<int32_t>(65236 + rng() % 300);
        serials.push_back(s);
        table.add(s, std::to_string(i));
    }
    for (uint32_t circle = 0; circle < 65536; circle = circle == 400 ? 65136 : circle + 1) {
        std::vector<uint32_t> linear;
        for (uint32_t i = 0; i < serials.size(); ++i)
            if (serials[i] == static_cast<int32_t>(circle)) linear.push_back(i);
        const auto got = table.matching(static_cast<uint16_t>(circle));
        ASSERT_EQ(std::vector<uint32_t>(got.begin(), got.end()), linear) << circle;
    }
    table.add(17, "late");
    EXPECT_EQ(table[table.matching(17).back()].text, "late");
    table.clear();
    EXPECT_TRUE(table.matching(17).empty());
}

} // namespace
} // namespace vesk
