// The import keeps what the user made on the card: before it replaces the first file, the
// check and memo files of the days it writes go into CheckList/Backup-<stamp> when either
// holds anything.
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
using test::spit;

// The event number in the third field, 78, matches the one the fixture writes with writeDefFile. A
// list of another event is refused before any write, which would leave no backup to look at.
const std::string kHeader = "CATAROM,100,ComicMarket78,Windows";
// Handed to the job as a fixed stamp, so the tests know the full path of the backup folder in
// advance.
const std::string kStamp = "20251229-093000";

// Day 1 starts at page 2 (day top 0, 1000 circles), day 2 at page 610 (day top 1000, 1200).
class ImportBackup : public ::testing::Test {
protected:
    // Members are built before this body runs, so job already holds a WorkTree on a folder whose
    // files are written here. The tests therefore depend on those files being read at the click
    // and not at construction.
    ImportBackup() {
        test::writeDateFile(work(), {2, 610});
        test::writeDayTopFile(work(), {{0, 1000}, {1000, 1200}});
        test::writeDefFile(work(), 78);
    }
    fs::path work() const { return tmp / "DATA"; }
    fs::path card() const { return tmp / "card" / "VESK_DS"; }
    fs::path list() const { return card() / "CheckList"; }
    fs::path backup() const { return list() / ("Backup-" + kStamp); }

    // The card as the handheld leaves it: files of both days, empty unless set.
    void leaveOnCard(const std::string& check1, const std::string& memo1, const std::string& check2,
                     const std::string& memo2) {
        spit(list() / "Check1.dat", check1);
        spit(list() / "C_Memo1.dat", memo1);
        spit(list() / "D_Buy1.dat", buildEmptyPurchaseFile(1000));
        spit(list() / "Check2.dat", check2);
        spit(list() / "C_Memo2.dat", memo2);
    }

    // Imports the lines through Button1Click; an error escapes.
    TCheckListToData& run(const std::vector<std::string>& lines) {
        // The same job serves each case of a loop, so a run has to set refusal and backupFolder
        // anew; otherwise a later case would see the values of an earlier one.
        std::string csv;
        for (const std::string& l : lines) csv += l + "\r\n";
        spit(tmp / "list.csv", csv);
        job.Edit1 = tmp / "list.csv";
        job.Edit2 = list();
        job.backupStamp = kStamp;
        job.Button1Click();
        return job;
    }

    test::TempDir tmp;
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    // Declared last because its initialisers use tmp, through work(), as well as status and
    // prompts, and members are built in the order of their declaration.
    TCheckListToData job{WorkTree(work()), status, prompts};
};

// Also serves as the unmarked check file of day 2. The memo files below differ by day because they
// hold one record per circle, so their 1000 and 1200 must agree with the day tops.
const std::string kEmptyCheck1 = buildCheckFile({}, kConversionCheckSlots);
const std::string kEmptyMemo1 = buildEmptyMemoFile(1000);
const std::string kEmptyMemo2 = buildEmptyMemoFile(1200);
// Holds two marked slots, while the lists that get written put one check or none on day 1. A count
// of 1 or 0 read back therefore shows that the file was replaced.
const std::string kChecked1 = buildCheckFile({{5, 0, 3}, {50, kVisitedFlag, 1}}, kConversionCheckSlots);

// The two-byte count comes first, then records of fixed size, so row 7 starts after 2 bytes and
// seven whole records. The file keeps its size only if memoTextField returns exactly kMemoTextSize
// bytes.
std::string memoWith(std::size_t circles, std::size_t row, const std::string& text) {
    std::string memo = buildEmptyMemoFile(circles);
    memo.replace(2 + kMemoRecordSize * row, kMemoTextSize, memoTextField(text));
    return memo;
}

// A day's check and memo files are kept as a pair: one memo on day 2 is enough to save the empty
// Check2.dat too, while a day with neither checks nor memos adds nothing. A list of only the
// header still replaces the files, so it needs the backup as well.
TEST_F(ImportBackup, WhatIsBackedUpBeforeTheListReplacesIt) {
    const std::string memo2 = memoWith(1200, 7, "\x83\x81\x83\x82");  // "メモ"
    const std::vector<std::string> oneCheck = {kHeader, csvCircleLine("8", "2", "100")};
    struct Case {
        const char* what;
        std::string check1, memo1, check2, memo2;
        std::vector<std::string> lines;
        std::vector<const char*> backedUp;  // empty: no backup folder
    };
    const Case cases[] = {
        {"checks on day 1", kChecked1, kEmptyMemo1, kEmptyCheck1, kEmptyMemo2, oneCheck, {"Check1.dat", "C_Memo1.dat"}},
        {"a memo alone on day 2", kEmptyCheck1, kEmptyMemo1, kEmptyCheck1, memo2, oneCheck,
         {"Check2.dat", "C_Memo2.dat"}},
        {"both days", kChecked1, kEmptyMemo1, kEmptyCheck1, memo2, oneCheck,
         {"Check1.dat", "C_Memo1.dat", "Check2.dat", "C_Memo2.dat"}},
        {"empty files of a fresh conversion", kEmptyCheck1, kEmptyMemo1, kEmptyCheck1, kEmptyMemo2, oneCheck, {}},
        {"an empty list over checks", kChecked1, kEmptyMemo1, kEmptyCheck1, kEmptyMemo2, {kHeader},
         {"Check1.dat", "C_Memo1.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses the same stamp, so a backup folder left by the case before would be taken
        // for this one's.
        fs::remove_all(tmp / "card");
        status.logLines.clear();
        leaveOnCard(c.check1, c.memo1, c.check2, c.memo2);
        // Taken before the run, because afterwards list() holds the new files and the backup
        // folder itself.
        const auto before = test::snapshot(list());
        run(c.lines);
        EXPECT_TRUE(job.refusal.empty());
        EXPECT_TRUE(prompts.messages.empty());
        // The card holds the list's checks; the purchases stay where they are.
        EXPECT_EQ(readCheckFile(slurp(list() / "Check1.dat"), "Check1.dat").size(), c.lines.size() - 1);
        EXPECT_EQ(slurp(list() / "D_Buy1.dat"), buildEmptyPurchaseFile(1000));
        if (c.backedUp.empty()) {
            EXPECT_TRUE(job.backupFolder.empty());
            EXPECT_FALSE(fs::exists(backup()));
            EXPECT_EQ(std::count_if(status.logLines.begin(), status.logLines.end(),
                                    [](const std::string& l) { return l.find("退避") != std::string::npos; }),
                      0);
            continue;
        }
        EXPECT_EQ(job.backupFolder, backup());
        EXPECT_EQ(std::count(status.logLines.begin(), status.logLines.end(),
                             "カードのチェックデータを退避しました: " + pathText(backup())),
                  1);
        // The backup holds the old bytes of exactly those files.
        std::vector<std::pair<std::string, std::string>> expected;
        // Filtering keeps the order of the snapshot, so the result can be compared directly with
        // the snapshot of the backup. Comparing the whole folder also shows that D_Buy1.dat was
        // not copied.
        for (const auto& [name, bytes] : before)
            for (const char* kept : c.backedUp)
                if (name == kept) expected.push_back({name, bytes});
        EXPECT_EQ(test::snapshot(backup()), expected);
    }
}

// Day 1 is already replaced when day 2 fails, so the backup must cover both days before the first
// write. A copy made day by day would lack day 2's files here.
TEST_F(ImportBackup, TheDaysWrittenBeforeAFailureAreInTheBackup) {
    std::vector<std::string> overTheLimit = {kHeader, csvCircleLine("8", "2", "100")};
    // Page 700 lies past day 2's first page, 610, so these 1001 checks fall on day 2, one more
    // than a day may have. The single check on page 100 keeps day 1 valid.
    for (int i = 0; i < 1001; ++i) overTheLimit.push_back(csvCircleLine(std::to_string(1000 + i), "1", "700"));
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool throws;
    };
    const Case cases[] = {
        {"1000 checks reached on day 2", overTheLimit, false},
        {"a colour that is no number on day 2", {kHeader, csvCircleLine("8", "2", "100"), csvCircleLine("1003", "x", "700")},
         true},
    };
    const std::string memo2 = memoWith(1200, 7, "memo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp / "card");
        leaveOnCard(kChecked1, kEmptyMemo1, kEmptyCheck1, memo2);
        // The limit ends the run with a refusal and no exception, while the unreadable colour
        // escapes as an error. The state of the card afterwards must be the same.
        if (c.throws) EXPECT_THROW(run(c.lines), VeskError);
        else EXPECT_EQ(run(c.lines).refusal, kTooManyChecksMessage);
        // Day 1 was replaced by the list's; its old files and day 2's are kept in the backup.
        EXPECT_EQ(readCheckFile(slurp(list() / "Check1.dat"), "Check1.dat").size(), 1u);
        EXPECT_EQ(slurp(backup() / "Check1.dat"), kChecked1);
        EXPECT_EQ(slurp(backup() / "C_Memo1.dat"), kEmptyMemo1);
        EXPECT_EQ(slurp(backup() / "C_Memo2.dat"), memo2);
        // Day 2's own file is still the old one on the card: the failure comes before that day is
        // written.
        EXPECT_EQ(slurp(list() / "C_Memo2.dat"), memo2);
    }
}

TEST_F(ImportBackup, RefusalsBeforeTheFirstWriteCopyNothing) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::string header;
        int checks = 1;  // on day 1
    };
    // The last case goes over the limit on day 1 itself, so unlike the overflow on day 2 nothing
    // has been written yet and no backup is due.
    const Case cases[] = {
        {"not a Ver.1 list", [] {}, "CATAROM2,100,ComicMarket78,Windows"},
        {"a card of another catalog", [&] { test::writeDefFile(card(), 79); }, kHeader},
        {"an unfinished conversion", [&] { WorkTree(work()).markConversionUnfinished(); }, kHeader},
        {"1000 checks reached on day 1", [] {}, kHeader, 1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp / "card");
        // The work tree outlives the cases, so the mark set by the unfinished conversion must be
        // cleared, or the next case would be refused for the wrong reason.
        WorkTree(work()).markConversionFinished();
        leaveOnCard(kChecked1, kEmptyMemo1, kEmptyCheck1, kEmptyMemo2);
        c.setUp();
        // Taken after setUp, so that the DEF.dat a case puts on the card counts as part of the
        // state to be preserved.
        const auto before = test::snapshot(tmp / "card");
        std::vector<std::string> lines = {c.header};
        for (int i = 0; i < c.checks; ++i) lines.push_back(csvCircleLine(std::to_string(i), "1", "100"));
        run(lines);
        EXPECT_FALSE(job.refusal.empty());
        EXPECT_TRUE(job.backupFolder.empty());
        EXPECT_EQ(test::snapshot(tmp / "card"), before);
    }
}

TEST(ImportRunBackup, TheClosingBoxNamesTheBackupFolder) {
    test::TempDir tmp;
    const fs::path work = tmp / "DATA";
    test::writeDateFile(work, {2, 610});
    // Day 2 covers circles 10 to 19, so serial 12 is its row 2.
    test::writeDayTopFile(work, {{0, 10}, {10, 10}});
    const fs::path list = tmp / "card" / "VESK_DS" / "CheckList";
    struct Case {
        const char* what;
        std::string day2;  // the list's line of day 2
        MessageIcon icon;
    };
    const Case cases[] = {
        {"imported", csvCircleLine("12", "1", "700"), MessageIcon::Information},
        {"failed on day 2, after the backup", csvCircleLine("12", "x", "700"), MessageIcon::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again for each case, since the import before it has replaced the file with the
        // list's single check.
        spit(list / "Check1.dat", kChecked1);
        spit(tmp / "list.csv", kHeader + "\r\n" + csvCircleLine("5", "1", "100") + "\r\n" + c.day2 + "\r\n");
        test::RecordingStatus status;
        test::ScriptedPrompts prompts;
        ImportRun run(WorkTree(work), status, prompts, ErrorStyle::Window);
        run.Run({tmp / "list.csv", tmp / "card" / "VESK_DS"});
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].icon, c.icon);
        // The last line names the new backup folder, which holds the card's old check file.
        const std::string& text = prompts.messages[0].text;
        const std::string prefix = "\nカードのチェックデータを退避しました: ";
        // No stamp is set here, so the folder is read back from the message. Everything after the
        // last prefix is taken as the path, which fails if any text follows it.
        const std::size_t at = text.rfind(prefix);
        ASSERT_NE(at, std::string::npos) << text;
        if (c.icon == MessageIcon::Information) EXPECT_EQ(text.substr(0, at), "作業が終了しました。");
        const fs::path folder = pathFromText(text.substr(at + prefix.size()));
        EXPECT_EQ(folder.parent_path(), list);
        // A search that may match only at position 0 tests for a leading "Backup-", leaving the
        // stamp open.
        EXPECT_EQ(folder.filename().string().rfind("Backup-", 0), 0u) << folder;
        EXPECT_EQ(slurp(folder / "Check1.dat"), kChecked1);
    }
}

} // namespace
} // namespace vesk
