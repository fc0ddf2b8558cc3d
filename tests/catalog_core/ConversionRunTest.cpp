// The conversion run: confirmation, definition file lookup, failures, the deployment copy.
#include <algorithm>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>

#include "cardcheck/CardCheck.h"
#include "catalog/ConversionRun.h"
#include "common/errors.h"
#include "common/StopToken.h"
#include "common/TreeCopy.h"
#include "common/AtomicFiles.h"
#include "common/PathText.h"
#include "common/ProgressText.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::slurp;
using test::snapshot;
using test::spit;

const std::string kSeparator = "---------------------------";
// The path delimiter as messages show it: the native one.
const std::string kSep(1, static_cast<char>(fs::path::preferred_separator));

class ConversionRunTest : public ::testing::Test {
protected:
    test::FaultyDisk disk;  // the real disk, with the free space, faults and read-back a case sets
    test::TempDir dir;
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    fs::path program = dir / "program";
    fs::path source = dir / "source";
    fs::path dest = dir / "card";
    ConversionRun run{WorkTree(program / "DATA"), status, prompts, ErrorStyle::Console, StopToken::never(), disk};

    void SetUp() override {
        fs::create_directories(program);
        fs::copy(test::sourceDir() / "samples" / "catalog", source, fs::copy_options::recursive);
    }
    fs::path work(const std::string& rel) const { return program / "DATA" / rel; }
    fs::path card(const std::string& rel) const { return dest / "VESK_DS" / rel; }
    RunResult convert(ConversionType type = ConversionType::DataOnly) { return run.Run({source, dest, type}); }
};

TEST_F(ConversionRunTest, AnsweringNoChangesNothing) {
    prompts.answers = {false};
    const auto before = snapshot(dir.path());
    const RunResult r = convert();
    EXPECT_EQ(r.outcome, RunOutcome::Declined);
    EXPECT_EQ(snapshot(dir.path()), before);
    EXPECT_FALSE(fs::exists(program / "DATA"));
    EXPECT_TRUE(status.calls.empty());
    ASSERT_EQ(prompts.confirmations.size(), 1u);
    EXPECT_EQ(prompts.confirmations[0],
              "以下の設定でデータ作成作業を開始します。よろしいですか？\r\n\r\n変換元データのフォルダ\r\n" +
                  source.string() + kSep + "\r\n\r\n変換済みデータの保存フォルダ\r\n" + (dest / "VESK_DS").string() + kSep);
}

TEST_F(ConversionRunTest, MissingDefinitionFileConvertsAndCopiesNothing) {
    fs::remove(source / "CDATA" / "C88DEF.TXT");
    const RunResult r = convert();
    EXPECT_EQ(r.outcome, RunOutcome::NoDefinitionFile);
    EXPECT_EQ(status.logLines,
              (std::vector<std::string>{"ファイル " + kSep + "CDATA" + kSep + "C??DEF.TXTが見つかりませんでした。", "作業を終了します"}));
    EXPECT_EQ(status.lastCaption, "エラー発生");
    EXPECT_TRUE(status.back);
    EXPECT_EQ(prompts.beeps, 2);
    EXPECT_FALSE(fs::exists(dest));
    // The work tree folders exist, empty.
    for (const char* f : {"CDATA", "MDATA", "SYSTEM", "CheckList", "DataFull"}) EXPECT_TRUE(fs::is_directory(work(f))) << f;
    EXPECT_TRUE(snapshot(program).empty());
}

// A file system that reports no size (fusefat: statvfs with 0 blocks) says nothing of its
// free space: the copy goes on without the space check, saying so, and the card check's
// summary has no free-space line. One that reports a size too small is still refused.
TEST_F(ConversionRunTest, ACardThatReportsNoSizeIsNotJudgedByTheSpaceCheck) {
    disk.space = FreeSpace{0, 512, false};
    const RunResult r = convert();
    ASSERT_TRUE(r.done()) << r.message;
    const auto copyStart = std::find(status.logLines.begin(), status.logLines.end(), "ファイルコピー作業開始");
    ASSERT_NE(copyStart, status.logLines.end());
    ASSERT_LT(copyStart + 2, status.logLines.end());
    EXPECT_EQ(*(copyStart + 1), "空き容量を確かめられません: " + pathText(dest / "VESK_DS" / ""));
    EXPECT_EQ((copyStart + 2)->rfind("書き込み ", 0), 0u) << *(copyStart + 2);
    for (const std::string& line : status.logLines) EXPECT_NE(line.rfind("空き容量 ", 0), 0u) << line;
    const std::size_t n = status.logLines.size();
    EXPECT_EQ(status.logLines[n - 5].rfind("合計 ", 0), 0u) << status.logLines[n - 5];
    EXPECT_EQ(status.logLines[n - 4], "問題はありません");
    EXPECT_EQ(snapshot(dest / "VESK_DS"), snapshot(program / "DATA"));

    // Nothing to write: nothing to check, nothing said.
    status.logLines.clear();
    ASSERT_TRUE(convert().done());
    EXPECT_EQ(std::count(status.logLines.begin(), status.logLines.end(),
                         "空き容量を確かめられません: " + pathText(dest / "VESK_DS" / "")),
              0);

    // A size that is reported is judged, also when it is small.
    disk.space = FreeSpace{0, 512};
    fs::remove(card("CDATA/DEF.dat"));
    const RunResult refused = convert();
    EXPECT_EQ(refused.outcome, RunOutcome::Failed);
    EXPECT_EQ(refused.message.rfind("空き容量が足りません: ", 0), 0u) << refused.message;
}

TEST_F(ConversionRunTest, DataRunWritesTheEventFilesAndCopiesTheTree) {
    const RunResult r = convert();
    ASSERT_TRUE(r.done()) << r.message;
    ASSERT_GE(status.logLines.size(), 8u);
    EXPECT_EQ(status.logLines[0], "\"C88DEF.TXT\" 発見");
    EXPECT_EQ(status.logLines[1], kSeparator);
    EXPECT_EQ(status.logLines[2], "DEFデータ作成開始");
    // After the copy's count line and its time, the card check's summary (days, pictures,
    // total, free space, verdict), then the end.
    const std::size_t n = status.logLines.size();
    EXPECT_EQ(status.logLines[n - 12], kSeparator);
    EXPECT_EQ(status.logLines[n - 11], "ファイルコピー作業開始");
    EXPECT_TRUE(std::regex_match(status.logLines[n - 10], std::regex("書き込み [1-9][0-9]* 個 \\([0-9]+\\.[0-9] MB\\)、変更なし 0 個")))
        << status.logLines[n - 10];
    EXPECT_TRUE(std::regex_match(status.logLines[n - 9], std::regex("カードへの書き込み [0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << status.logLines[n - 9];
    EXPECT_EQ(status.logLines[n - 8].rfind("日数: 3 (1日目 ", 0), 0u) << status.logLines[n - 8];
    EXPECT_EQ(status.logLines[n - 7], "カットページ 0 枚、地図 0 枚、ミニ地図 0 枚");
    EXPECT_EQ(status.logLines[n - 6].rfind("合計 ", 0), 0u);
    EXPECT_EQ(status.logLines[n - 5].rfind("空き容量 ", 0), 0u);
    EXPECT_EQ(status.logLines[n - 4], "問題はありません");
    EXPECT_EQ(status.logLines[n - 3], kSeparator);
    EXPECT_EQ(status.logLines[n - 2], "作業終了");
    EXPECT_TRUE(std::regex_match(status.logLines[n - 1], std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}")));
    EXPECT_EQ(status.lastCaption, "作業終了しました。");
    EXPECT_EQ(status.calls.back(), "back:1");
    EXPECT_EQ(run.settings().source.number, "88");
    for (const char* f : {"CDATA/DEF.dat", "CDATA/L_Genre.dat", "CDATA/L_Date.dat"}) {
        ASSERT_TRUE(fs::exists(work(f))) << f;
        EXPECT_EQ(slurp(card(f)), slurp(work(f))) << f;
    }
    EXPECT_EQ(slurp(work("CDATA/DEF.dat")).size(), 62u);
    EXPECT_EQ(snapshot(dest / "VESK_DS"), snapshot(program / "DATA"));
    // Three day files: three sets of day files, three day tops, progress at days + 1.
    for (const char* f : {"CDATA/C_List3.dat", "CDATA/C_Info3.dat", "DataFull/D_Full3.dat", "CheckList/Check3.dat"})
        EXPECT_TRUE(fs::exists(work(f))) << f;
    EXPECT_FALSE(fs::exists(work("CDATA/C_List4.dat")));
    EXPECT_EQ(slurp(work("CDATA/L_DayTop.dat")).substr(0, 2), test::hexBytes("03 00"));
    // The conversion's last position, before the copy took the bar over.
    const auto copyStart = std::find(status.calls.begin(), status.calls.end(), "log:ファイルコピー作業開始");
    ASSERT_NE(copyStart, status.calls.end());
    const auto lastPosition = std::find_if(std::make_reverse_iterator(copyStart), status.calls.rend(),
                                           [](const std::string& c) { return c.rfind("pos:", 0) == 0; });
    ASSERT_NE(lastPosition, status.calls.rend());
    EXPECT_EQ(*lastPosition, "pos:4");
    // The copy shows the bytes written of the bytes to write, and ends full.
    std::uintmax_t treeBytes = 0;
    for (const auto& [name, bytes] : snapshot(program / "DATA")) treeBytes += bytes.size();
    EXPECT_NE(std::find(copyStart, status.calls.end(), "range:0," + std::to_string(treeBytes)), status.calls.end());
    EXPECT_EQ(status.positions.back(), static_cast<int>(treeBytes));
    // The bar's text: the comparison of the card with the work tree, then the bytes.
    const auto comparing = std::find(copyStart, status.calls.end(), std::string("text:") + kComparingText);
    ASSERT_NE(comparing, status.calls.end());
    const std::string bytes = megabytes(treeBytes, Rounding::Down) + " MB";
    EXPECT_NE(std::find(comparing, status.calls.end(), "text:0.0 MB / " + bytes), status.calls.end());
    EXPECT_EQ(status.texts.back(), bytes + " / " + bytes);
}

TEST_F(ConversionRunTest, DataOnlyMakesNoPicturesButCopiesEarlierOnes) {
    spit(work("MDATA/earlier.gdc"), "picture of an earlier run");
    ASSERT_TRUE(convert(ConversionType::DataOnly).done());
    EXPECT_EQ(slurp(card("MDATA/earlier.gdc")), "picture of an earlier run");
    for (const auto& [name, bytes] : snapshot(program / "DATA"))
        EXPECT_TRUE(name.rfind("PDATA", 0) != 0 && name.rfind("SYSTEM/Palette", 0) != 0) << name;
}

TEST_F(ConversionRunTest, SourceNamesAreFoundWhateverTheirCase) {
    ASSERT_TRUE(convert().done());
    const auto upper = snapshot(program / "DATA" / "CDATA");
    // The same catalog as a disc mounted with lower-case names.
    fs::rename(source / "CDATA", source / "cdata");
    for (const auto& e : fs::directory_iterator(source / "cdata")) {
        std::string name = e.path().filename().string();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        fs::rename(e.path(), source / "cdata" / name);
    }
    fs::remove_all(program / "DATA");
    status.logLines.clear();
    ASSERT_TRUE(convert().done());
    EXPECT_EQ(status.logLines[0], "\"c88def.txt\" 発見");
    EXPECT_EQ(snapshot(program / "DATA" / "CDATA"), upper);
}

TEST_F(ConversionRunTest, FailureMidRunMarksTheWorkTreeAndCopiesNothing) {
    ASSERT_TRUE(convert().done());
    const auto cardBefore = snapshot(dest);
    // A day row whose month is not a number: L_Date.dat is the last event file written.
    std::string def = slurp(source / "CDATA" / "C88DEF.TXT");
    const std::string row = "2025\t8\t16\t";
    ASSERT_NE(def.find(row), std::string::npos);
    def.replace(def.find(row), row.size(), "2025\tAug\t16\t");
    spit(source / "CDATA" / "C88DEF.TXT", def);

    const RunResult r = convert();
    EXPECT_EQ(r.outcome, RunOutcome::Failed);
    // The earlier conversion's data part was cleared before the job; the work tree is
    // marked unfinished (the import refuses it) and the card is as it was.
    EXPECT_FALSE(fs::exists(work("CDATA/L_Date.dat")));
    EXPECT_TRUE(WorkTree(program / "DATA").lastConversionUnfinished());
    EXPECT_EQ(snapshot(dest), cardBefore);
    for (const auto& [name, bytes] : snapshot(program)) EXPECT_FALSE(isTempFileName(fs::path(name).filename())) << name;
    EXPECT_EQ(status.lastCaption, "エラー発生");
    EXPECT_TRUE(status.back);
    const std::string shown = "'Aug' は整数ではありません: " + pathText(source / "CDATA" / "C88DEF.TXT");
    EXPECT_EQ(status.logLines.back(), shown);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(prompts.messages[0].text, shown);
    EXPECT_EQ(r.message, shown);
}

TEST_F(ConversionRunTest, MissingCatalogFileIsReportedWithItsPath) {
    fs::remove(source / "CDATA" / "C88MAP.TXT");
    const RunResult r = convert();
    EXPECT_EQ(r.outcome, RunOutcome::Failed);
    EXPECT_EQ(r.message, "ファイルが見つかりません: " + pathText(source / "CDATA" / "C88MAP.TXT"));
    EXPECT_FALSE(fs::exists(dest));
}

TEST_F(ConversionRunTest, ErrorsTakeTheFrontEndsStyleAndTheLogKeepsOneLine) {
    fs::remove(source / "CDATA" / "C88MAP.TXT");
    const std::string file = pathText(source / "CDATA" / "C88MAP.TXT");
    ConversionRun windowRun{WorkTree(program / "DATA"), status, prompts, ErrorStyle::Window};
    const RunResult r = windowRun.Run({source, dest, ConversionType::DataOnly});
    EXPECT_EQ(r.outcome, RunOutcome::Failed);
    EXPECT_EQ(r.message, "ファイルが見つかりません\n" + file);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, r.message);
    ASSERT_FALSE(status.logLines.empty());
    EXPECT_EQ(status.logLines.back(), "ファイルが見つかりません: " + file);
}

// A status sink whose event pump closes the program after a number of pumps, as a Yes to
// the window's close question does: it sets the run's stop token for the close question.
class ClosingStatus : public test::RecordingStatus {
public:
    ClosingStatus(int pumpsBeforeClose, StopToken& stop) : left_(pumpsBeforeClose), stop_(stop) {}
    void eventPump() override {
        RecordingStatus::eventPump();
        if (left_-- == 0) stop_.request(StopReason::CloseQuestion);
    }

private:
    int left_;
    StopToken& stop_;
};

TEST_F(ConversionRunTest, ClosingTheProgramReturnsCancelledAndShowsNothing) {
    // Closed at the first event pump (before the definition file is looked for), halfway
    // through the conversion, and at the last one (before the copy).
    ASSERT_TRUE(convert().done());
    // The pumps up to the one just before the copy (the copy pumps too, now and then).
    const auto copyStart = std::find(status.calls.begin(), status.calls.end(), "log:ファイルコピー作業開始");
    ASSERT_NE(copyStart, status.calls.end());
    const int pumps = static_cast<int>(std::count(status.calls.begin(), copyStart + 2, "pump"));
    ASSERT_EQ(*(copyStart + 1), "pump");
    ASSERT_GT(pumps, 2);
    for (int closeAt : {0, pumps / 2, pumps - 1}) {
        SCOPED_TRACE(closeAt);
        test::TempDir own;
        StopToken stop;
        ClosingStatus closing(closeAt, stop);
        test::ScriptedPrompts quiet;
        ConversionRun closingRun{WorkTree(own / "DATA"), closing, quiet, ErrorStyle::Window, stop};
        const RunResult r = closingRun.Run({source, own / "card", ConversionType::DataOnly});
        EXPECT_EQ(r.outcome, RunOutcome::Cancelled);
        EXPECT_TRUE(r.message.empty());
        EXPECT_TRUE(quiet.messages.empty());
        EXPECT_FALSE(fs::exists(own / "card")) << "nothing copied";
    }
}

// A status sink that asks for a stop at the first event pump after the copy's count line and
// its time, that is while the card is being checked, as SIGINT does.
class StoppingInTheCheck : public test::RecordingStatus {
public:
    explicit StoppingInTheCheck(StopToken& stop) : stop_(stop) {}
    void eventPump() override {
        RecordingStatus::eventPump();
        if (!logLines.empty() && logLines.back().rfind(kCardWriteTimeLabel, 0) == 0) stop_.requestSignal(2);
    }

private:
    StopToken& stop_;
};

TEST_F(ConversionRunTest, TheCardCheckAnswersTheWindowAndAStopThereLeavesTheCardWhole) {
    StopToken stop;
    StoppingInTheCheck stopping(stop);
    ConversionRun stoppingRun{WorkTree(program / "DATA"), stopping, prompts, ErrorStyle::Window, stop};
    try {
        stoppingRun.Run({source, dest, ConversionType::Both});
        FAIL() << "the run was not stopped";
    } catch (const StoppedError& e) {
        EXPECT_TRUE(e.note.empty()) << "the card was copied whole: " << e.note;
    }
    ASSERT_GE(stopping.logLines.size(), 2u);
    EXPECT_EQ(stopping.logLines.back().rfind(kCardWriteTimeLabel, 0), 0u) << "stopped before the summary";
    EXPECT_EQ(stopping.logLines.end()[-2].rfind("書き込み ", 0), 0u) << "stopped before the summary";
    EXPECT_EQ(std::count(stopping.logLines.begin(), stopping.logLines.end(), "作業終了"), 0);
    // The copy is complete: the card passes the check. The check did not end, so the card
    // keeps the copy's mark of an unfinished copy, the one problem the card check names.
    CheckOptions ownMark;
    ownMark.ignoreIncompleteMark = true;
    EXPECT_TRUE(checkCard(DiskCard(dest / "VESK_DS"), ownMark).sound());
    const CheckReport report = checkCard(DiskCard(dest / "VESK_DS"));
    ASSERT_EQ(report.problems(), 1);
    EXPECT_EQ(report.findings[0].file, ".vesk-incomplete");
}

// A status sink that asks for a stop once the copy has reported bytes written, as SIGINT
// does while the card is being written.
class StoppingInTheCopy : public test::RecordingStatus {
public:
    explicit StoppingInTheCopy(StopToken& stop) : stop_(stop) {}
    void log(const std::string& line) override {
        RecordingStatus::log(line);
        copying_ = copying_ || line == "ファイルコピー作業開始";
    }
    void progressPosition(int p) override {
        RecordingStatus::progressPosition(p);
        if (copying_ && p > 0) stop_.requestSignal(2);
    }

private:
    StopToken& stop_;
    bool copying_ = false;
};

bool logHas(const test::RecordingStatus& status, const std::string& part) {
    return std::any_of(status.logLines.begin(), status.logLines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST_F(ConversionRunTest, ACopyStoppedMidwayLeavesTheMarkUntilARunEndsWell) {
    const fs::path mark = card(".vesk-incomplete");
    StopToken stop;
    StoppingInTheCopy stopping(stop);
    {
        ConversionRun stoppingRun{WorkTree(program / "DATA"), stopping, prompts, ErrorStyle::Console, stop};
        try {
            stoppingRun.Run({source, dest, ConversionType::Both});
            FAIL() << "the run was not stopped";
        } catch (const StoppedError& e) {
            EXPECT_NE(e.note.find("不完全"), std::string::npos) << e.note;
        }
    }
    // Stopped between two files: the card lacks some of the work tree's, and says so itself.
    std::size_t missing = 0;
    for (const auto& [name, bytes] : snapshot(program / "DATA")) missing += !fs::exists(card(name));
    EXPECT_GT(missing, 0u) << "the copy was not stopped midway";
    ASSERT_TRUE(fs::exists(mark));
    const CheckReport stopped = checkCard(DiskCard(dest / "VESK_DS"));
    EXPECT_FALSE(stopped.sound());
    EXPECT_TRUE(std::any_of(stopped.findings.begin(), stopped.findings.end(), [](const CheckFinding& f) {
        return f.problem && f.file == ".vesk-incomplete" && f.what == kIncompleteCardMessage;
    }));

    // The next run writes the rest, its own check ignores the mark it holds, and it removes it.
    ASSERT_TRUE(convert(ConversionType::Both).done()) << status.logLines.back();
    EXPECT_FALSE(fs::exists(mark));
    EXPECT_FALSE(logHas(status, kIncompleteCardMessage));
    EXPECT_TRUE(logHas(status, "問題はありません"));
    const CheckReport whole = checkCard(DiskCard(dest / "VESK_DS"));
    EXPECT_TRUE(whole.sound());
    EXPECT_EQ(whole.warnings(), 0);
}

TEST_F(ConversionRunTest, ARunThatEndsWellRemovesAnEarlierMarkEvenWithNothingToWrite) {
    ASSERT_TRUE(convert().done());
    spit(card(".vesk-incomplete"), "");
    status.logLines.clear();
    ASSERT_TRUE(convert().done());
    EXPECT_TRUE(logHas(status, "書き込み 0 個"));
    EXPECT_FALSE(logHas(status, kIncompleteCardMessage));
    EXPECT_FALSE(fs::exists(card(".vesk-incomplete")));
}

TEST_F(ConversionRunTest, ACutPageTheCatalogLacksIsAWarningOfTheRunsCheck) {
    // Page 43 is listed by day 2's page index, but the catalog has no picture of it.
    fs::remove(source / "PDATA" / "0043.png");
    ASSERT_TRUE(convert(ConversionType::Both).done()) << prompts.messages.size();
    const std::string page = pathText(card("PDATA2/0043.gdc"));
    EXPECT_TRUE(logHas(status, "警告: カットページがありません (L_Page2.dat に載っていますが、作業フォルダにもありません): " + page));
    // Told the work tree, the card check says the same; on its own it cannot tell a page the
    // catalog lacks from one the copy did not write.
    const DiskCard workTree(program / "DATA");
    CheckOptions withWorkTree;
    withWorkTree.workTree = &workTree;
    const CheckReport told = checkCard(DiskCard(dest / "VESK_DS"), withWorkTree);
    EXPECT_TRUE(told.sound());
    EXPECT_EQ(told.warnings(), 1);
    const CheckReport alone = checkCard(DiskCard(dest / "VESK_DS"));
    ASSERT_EQ(alone.problems(), 1);
    EXPECT_EQ(alone.findings[0].file, "PDATA2/0043.gdc");
    EXPECT_EQ(alone.findings[0].what, "カットページがありません (L_Page2.dat に載っています)");
}

TEST_F(ConversionRunTest, CopyMergesIntoTheCardAndReplacesFiles) {
    spit(card("MDATA/keep.gdc"), "picture of an earlier run");
    spit(card("CDATA/DEF.dat"), "stale");
    spit(work("SYSTEM/.vesk-tmp-left"), "temporary");
    ASSERT_TRUE(convert().done());
    EXPECT_EQ(slurp(card("MDATA/keep.gdc")), "picture of an earlier run");
    EXPECT_EQ(slurp(card("CDATA/DEF.dat")), slurp(work("CDATA/DEF.dat")));
    EXPECT_FALSE(fs::exists(card("SYSTEM/.vesk-tmp-left")));
}

TEST_F(ConversionRunTest, CopyFailureIsReportedAsAFailedRun) {
    const fs::path target = card("CDATA/L_Genre.dat");
    RunResult r;
    disk.fault = [&](std::string_view op, const fs::path& p) { return op == "rename" && p == target; };
    r = convert();
    disk.fault = nullptr;
    EXPECT_EQ(r.outcome, RunOutcome::Failed);
    EXPECT_EQ(status.lastCaption, "エラー発生");
    EXPECT_TRUE(status.back);
    EXPECT_EQ(std::count(status.logLines.begin(), status.logLines.end(), "作業終了"), 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
    EXPECT_NE(prompts.messages[0].text.find(pathText(target)), std::string::npos) << prompts.messages[0].text;
    EXPECT_NE(prompts.messages[0].text.find("不完全"), std::string::npos);
    for (const auto& [name, bytes] : snapshot(dest)) EXPECT_FALSE(isTempFileName(fs::path(name).filename())) << name;
    EXPECT_TRUE(fs::exists(card(".vesk-incomplete")));
}

TEST_F(ConversionRunTest, CardChecksAreBackedUpBeforeTheCopyReplacesThem) {
    const std::string checked = test::hexBytes("01 00 05 00 01 03");
    spit(card("CheckList/Check1.dat"), checked);
    spit(card("CheckList/C_Memo1.dat"), test::hexBytes("01 00 00 00"));
    spit(card("CheckList/Check2.dat"), test::hexBytes("00 00 FF FF 00 FF"));
    ASSERT_TRUE(convert().done());
    std::vector<fs::path> backups;
    for (const auto& e : fs::directory_iterator(card("CheckList")))
        if (e.is_directory()) backups.push_back(e.path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(std::regex_match(backups[0].filename().string(), std::regex("Backup-[0-9]{8}-[0-9]{6}")));
    EXPECT_EQ(slurp(backups[0] / "Check1.dat"), checked);
    EXPECT_TRUE(fs::exists(backups[0] / "C_Memo1.dat"));
    EXPECT_FALSE(fs::exists(backups[0] / "Check2.dat"));  // held nothing
    EXPECT_EQ(slurp(card("CheckList/Check1.dat")), slurp(work("CheckList/Check1.dat")));
    const std::string line = "カードのチェックデータを退避しました: " + pathText(backups[0]);
    EXPECT_EQ(std::count(status.logLines.begin(), status.logLines.end(), line), 1);
}

// The files of a tree but its check-file backups and the names given.
std::vector<std::pair<std::string, std::string>> filesBut(const fs::path& root, const std::vector<std::string>& left = {}) {
    auto files = snapshot(root);
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const auto& f) {
                                   return f.first.rfind("CheckList/Backup-", 0) == 0 ||
                                          std::find(left.begin(), left.end(), f.first) != left.end();
                               }),
                files.end());
    return files;
}

// The sample without its third day: no circle file, no cut pages and no maps of day 3.
void dropThirdDay(const fs::path& source) {
    fs::remove(source / "CDATA" / "C88ROM3.TXT");
    for (const auto& e : fs::directory_iterator(source / "MDATA"))
        if (e.path().filename().string().find('3') == 3) fs::remove(e.path());
    for (const char* cut : {"0081", "0082", "0083", "0084", "0085", "0086"})
        fs::remove(source / "PDATA" / (std::string(cut) + ".png"));
}

TEST_F(ConversionRunTest, SmallerCatalogAfterALargerOneLeavesNoFileOfTheLarger) {
    spit(card("SYSTEM/vesk_chk.col"), std::string(54, '\x18'));
    spit(card("CDATA/notes.txt"), "not a name the conversion writes");
    ASSERT_TRUE(convert(ConversionType::Both).done());
    ASSERT_TRUE(fs::exists(card("CDATA/C_List3.dat")));
    ASSERT_TRUE(fs::exists(card("PDATA3/0081.gdc")));
    // The user checked a circle of day 3 on the card.
    spit(card("CheckList/D_Buy3.dat"), test::hexBytes("01 00 01 01 05 00") + std::string(36, '\0'));
    dropThirdDay(source);
    status.logLines.clear();
    const RunResult r = convert(ConversionType::Both);
    ASSERT_TRUE(r.done()) << r.message;

    // The same catalog converted alone, into an empty folder with a work tree of its own.
    test::RecordingStatus aloneStatus;
    ConversionRun alone{WorkTree(dir / "alone" / "DATA"), aloneStatus, prompts, ErrorStyle::Console};
    ASSERT_TRUE(alone.Run({source, dir / "alone-card", ConversionType::Both}).done());
    EXPECT_EQ(snapshot(program / "DATA"), snapshot(dir / "alone" / "DATA"));
    // pellaro's file and a file of no conversion stay; the rest is the smaller one's alone.
    EXPECT_EQ(slurp(card("SYSTEM/vesk_chk.col")), std::string(54, '\x18'));
    EXPECT_EQ(slurp(card("CDATA/notes.txt")), "not a name the conversion writes");
    EXPECT_EQ(filesBut(dest / "VESK_DS", {"SYSTEM/vesk_chk.col", "CDATA/notes.txt"}),
              snapshot(dir / "alone-card" / "VESK_DS"));
    EXPECT_FALSE(fs::exists(card("PDATA3")));

    // Day 3's files held a purchase: they went into the backup; the removed files are counted.
    std::vector<fs::path> backups;
    for (const auto& e : fs::directory_iterator(card("CheckList")))
        if (e.is_directory()) backups.push_back(e.path());
    ASSERT_EQ(backups.size(), 1u);
    for (const char* f : {"Check3.dat", "C_Memo3.dat", "D_Buy3.dat"}) EXPECT_TRUE(fs::exists(backups[0] / f)) << f;
    const auto count = std::find_if(status.logLines.begin(), status.logLines.end(),
                                    [](const std::string& l) { return l.rfind("書き込み ", 0) == 0; });
    ASSERT_NE(count, status.logLines.end());
    EXPECT_TRUE(std::regex_match(*count, std::regex("書き込み [0-9]+ 個 \\([0-9.]+ MB\\)、変更なし [0-9]+ 個、削除 [1-9][0-9]* 個 \\([0-9.]+ MB\\)")))
        << *count;
    EXPECT_TRUE(checkCard(DiskCard(dest / "VESK_DS")).sound());
}

TEST_F(ConversionRunTest, EachPartClearsOnlyItsOwnFiles) {
    ASSERT_TRUE(convert(ConversionType::Both).done());
    dropThirdDay(source);
    // Pictures only: day 3's data stays, its pictures go.
    ASSERT_TRUE(convert(ConversionType::PicturesOnly).done());
    EXPECT_TRUE(fs::exists(work("CDATA/C_List3.dat")));
    EXPECT_TRUE(fs::exists(card("CDATA/C_List3.dat")));
    EXPECT_FALSE(fs::exists(work("PDATA3/0081.gdc")));
    EXPECT_FALSE(fs::exists(card("MDATA/MAP3E123.gdc")));
    EXPECT_TRUE(fs::exists(card("MDATA/MAP2E123.gdc")));
    // Data only: day 3's data goes.
    ASSERT_TRUE(convert(ConversionType::DataOnly).done());
    for (const char* f : {"CDATA/C_List3.dat", "CDATA/M3Map0.dat", "DataFull/D_Full3.dat", "CheckList/Check3.dat"}) {
        EXPECT_FALSE(fs::exists(work(f))) << f;
        EXPECT_FALSE(fs::exists(card(f))) << f;
    }
    EXPECT_TRUE(fs::exists(card("MDATA/MAP2E123.gdc")));
}

TEST_F(ConversionRunTest, AnUnfinishedDataConversionLeavesItsMark) {
    const WorkTree tree(program / "DATA");
    ASSERT_TRUE(convert().done());
    EXPECT_FALSE(tree.lastConversionUnfinished());
    fs::remove(source / "CDATA" / "C88ROM2.TXT");
    spit(source / "CDATA" / "C88ROM2.TXT", "not\ta\tcircle\tline\r\n");
    EXPECT_EQ(convert().outcome, RunOutcome::Failed);
    EXPECT_TRUE(tree.lastConversionUnfinished());
    EXPECT_FALSE(fs::exists(card(".vesk-unfinished")));
    // A pictures-only run would pair its pictures with a data part half written: refused,
    // and the mark stays; it is never copied.
    const RunResult pictures = convert(ConversionType::PicturesOnly);
    EXPECT_EQ(pictures.outcome, RunOutcome::Failed);
    EXPECT_EQ(pictures.message, "前回の変換が最後まで終わっていません。もう一度データ変換を行ってください。");
    EXPECT_TRUE(tree.lastConversionUnfinished());
    EXPECT_FALSE(fs::exists(card(".vesk-unfinished")));
}

// Rewrites a line of the sample's definition text (Shift-JIS bytes; the lines are ASCII).
void replaceInDefinition(const fs::path& source, const std::string& from, const std::string& to) {
    const fs::path def = source / "CDATA" / "C88DEF.TXT";
    std::string text = slurp(def);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    spit(def, text.replace(at, from.size(), to));
}

TEST_F(ConversionRunTest, APicturesOnlyRunOfAnotherCatalogIsRefusedBeforeItWrites) {
    ASSERT_TRUE(convert(ConversionType::Both).done());
    const fs::path other = dir / "other";
    const std::string sourceRefusal =
        "変換元のカタログが変換済みデータと一致しません。「データと画像を変換」で変換してください: ";
    const std::string cardRefusal =
        "カードのデータが変換済みデータと一致しません。このカードに変換したカタログで作業してください: " +
        folderText(dest / "VESK_DS");
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::string refusal;  // empty: converted
    };
    const Case cases[] = {
        {"the same catalog in another folder", [] {}, ""},
        {"another event", [&] { replaceInDefinition(other, "\n88\t", "\n78\t"); }, sourceRefusal + folderText(other)},
        {"other dates", [&] { replaceInDefinition(other, "2025\t8\t17", "2025\t8\t18"); },
         sourceRefusal + folderText(other)},
        {"a card of another catalog", [&] { spit(card("CDATA/L_DayTop.dat"), "another catalog's day tops"); },
         cardRefusal},
        {"a card whose event differs", [&] { spit(card("CDATA/DEF.dat"), std::string(62, 'x')); }, cardRefusal},
        {"a card without a data part", [&] { fs::remove_all(card("CDATA")); }, ""},
        {"a card without its day tops", [&] { fs::remove(card("CDATA/L_DayTop.dat")); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(convert(ConversionType::Both).done());
        fs::remove_all(other);
        fs::copy(source, other, fs::copy_options::recursive);
        c.setUp();
        status.logLines.clear();
        prompts.messages.clear();
        const auto workBefore = snapshot(program / "DATA");
        const auto cardBefore = snapshot(dest);
        const RunResult r = run.Run({other, dest, ConversionType::PicturesOnly});
        if (c.refusal.empty()) {
            EXPECT_TRUE(r.done()) << r.message;
            continue;
        }
        EXPECT_EQ(r.outcome, RunOutcome::Failed);
        EXPECT_EQ(r.message, c.refusal);
        EXPECT_EQ(status.lastCaption, "エラー発生");
        EXPECT_TRUE(status.back);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
        EXPECT_NE(std::find(status.logLines.begin(), status.logLines.end(), c.refusal), status.logLines.end());
        // Nothing was cleared or written: the work tree's pictures and the card are as they were.
        EXPECT_EQ(snapshot(program / "DATA"), workBefore);
        EXPECT_EQ(snapshot(dest), cardBefore);
    }
}

TEST_F(ConversionRunTest, CardProblemsAfterTheCopyFailTheRun) {
    ASSERT_TRUE(convert().done());
    // The card check reads what the card holds: a file of the card the copy leaves as it is,
    // damaged behind its back while it reads back the one file it rewrites.
    const fs::path damaged = card("CDATA/L_Genre.dat");
    int problems = 0;
    spit(card("CDATA/C_Info1.dat"), "changed on the card");
    status.logLines.clear();
    RunResult r;
    disk.readingBack = [&](const fs::path& target) {
        if (target == card("CDATA/C_Info1.dat")) {
            spit(damaged, "xx");
            ++problems;
        }
    };
    r = convert();
    disk.readingBack = nullptr;
    ASSERT_EQ(problems, 1);
    EXPECT_EQ(r.outcome, RunOutcome::Failed);
    EXPECT_EQ(status.lastCaption, "エラー発生");
    EXPECT_EQ(std::count(status.logLines.begin(), status.logLines.end(), "作業終了"), 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text.rfind("カードの検査で問題が見つかりました (", 0), 0u) << prompts.messages[0].text;
    EXPECT_NE(prompts.messages[0].text.find(pathText(damaged)), std::string::npos);
    // The check did not end well: the copy's mark stays.
    EXPECT_TRUE(fs::exists(card(".vesk-incomplete")));
}

TEST_F(ConversionRunTest, CardCheckSummaryBeforeTheEndAndWarningsForOtherFiles) {
    spit(card("SYSTEM/vesk_chk.col"), "short");  // pellaro's file: a warning only
    ASSERT_TRUE(convert().done());
    const auto at = [&](const std::string& prefix) {
        return std::find_if(status.logLines.begin(), status.logLines.end(),
                            [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }) - status.logLines.begin();
    };
    const auto end = at("作業終了");
    EXPECT_LT(at("書き込み "), at("日数: 3"));
    EXPECT_LT(at("日数: 3"), end);
    EXPECT_LT(at("問題 1 件、警告 0 件"), end);
    EXPECT_LT(at("警告: ファイルが短すぎます"), end);
    EXPECT_NE(status.logLines[static_cast<std::size_t>(at("警告: "))].find("vesk_chk.col"), std::string::npos);
}

TEST_F(ConversionRunTest, APicturesOnlyRunIsJudgedByThePartItWrites) {
    // Pictures only, from a work tree that holds no data part but the day list the pictures
    // need, onto an empty card: the card's missing data files are warnings.
    ASSERT_TRUE(run.Run({source, dir / "other", ConversionType::DataOnly}).done());
    const std::string days = slurp(work("CDATA/L_Date.dat"));
    fs::remove_all(program / "DATA");
    spit(work("CDATA/L_Date.dat"), days);
    status.logLines.clear();
    const RunResult r = convert(ConversionType::PicturesOnly);
    ASSERT_TRUE(r.done()) << r.message;
    EXPECT_TRUE(prompts.messages.empty());
    const auto warning = std::find_if(status.logLines.begin(), status.logLines.end(), [](const std::string& l) {
        return l.rfind("警告: ", 0) == 0 && l.find("DEF.dat") != std::string::npos;
    });
    EXPECT_NE(warning, status.logLines.end());
    EXPECT_EQ(std::count(status.logLines.begin(), status.logLines.end(), "作業終了"), 1);
    // A picture damaged on the card still fails such a run: one card file differs, so the copy
    // rewrites it, and a picture it leaves as it is gets damaged meanwhile.
    status.logLines.clear();
    spit(card("MDATA/MAP1E123.gdc"), "changed on the card");
    int damaged = 0;
    RunResult again;
    disk.readingBack = [&](const fs::path& target) {
        if (target != card("MDATA/MAP1E123.gdc")) return;
        spit(card("MDATA/MAP2E123.gdc"), "xx");
        ++damaged;
    };
    again = convert(ConversionType::PicturesOnly);
    disk.readingBack = nullptr;
    ASSERT_EQ(damaged, 1);
    EXPECT_EQ(again.outcome, RunOutcome::Failed);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages[0].text.find("MAP2E123.gdc"), std::string::npos) << prompts.messages[0].text;
}

TEST_F(ConversionRunTest, ADestinationThatIsAConvertedTreeIsRefused) {
    spit(dest / "CDATA" / "DEF.dat", std::string(62, '\0'));
    const auto before = snapshot(dir.path());
    const RunResult r = convert();
    EXPECT_EQ(r.outcome, RunOutcome::Failed);
    EXPECT_EQ(r.message, "指定したフォルダは変換済みデータのフォルダです。その上のフォルダを指定してください: " + folderText(dest));
    EXPECT_EQ(snapshot(dir.path()), before);
    EXPECT_FALSE(fs::exists(dest / "VESK_DS"));
    // Judged as the wizard's hint judges it: names in any case, and a card's VESK_DS itself.
    for (const fs::path& tree : {dir / "lower" / "cdata" / "def.dat", dir / "vesk_ds" / "CDATA" / "L_Genre.dat"}) {
        spit(tree, "x");
        const fs::path destination = tree.parent_path().parent_path();
        const RunResult again = run.Run({source, destination, ConversionType::DataOnly});
        EXPECT_EQ(again.outcome, RunOutcome::Failed) << destination;
        EXPECT_EQ(again.message, "指定したフォルダは変換済みデータのフォルダです。その上のフォルダを指定してください: " +
                                     folderText(destination));
        EXPECT_FALSE(fs::exists(destination / "VESK_DS")) << destination;
    }
}

TEST_F(ConversionRunTest, AFolderTheCopyCannotMakeLeavesNoIncompleteNote) {
    spit(dest, "a file where the card's folder should be");
    const RunResult r = convert();
    EXPECT_EQ(r.outcome, RunOutcome::Failed);
    EXPECT_EQ(r.message.rfind("フォルダを作成できません: " + pathText(dest / "VESK_DS") + " (", 0), 0u) << r.message;
    EXPECT_EQ(r.message.find("不完全"), std::string::npos) << r.message;
}

TEST_F(ConversionRunTest, AnUnlistablePictureFolderFailsTheRun) {
    ASSERT_TRUE(convert(ConversionType::Both).done());
    fs::remove_all(source / "PDATA");
    fs::create_symlink("PDATA", source / "PDATA");  // a link loop: exists, cannot be listed
    const auto cardBefore = snapshot(dest);
    const RunResult r = convert(ConversionType::PicturesOnly);
    EXPECT_EQ(r.outcome, RunOutcome::Failed);
    EXPECT_NE(r.message.find("フォルダの内容を読み込めません: " + pathText(source / "PDATA")), std::string::npos) << r.message;
    EXPECT_EQ(snapshot(dest), cardBefore);
}

TEST(FormatElapsed, HoursMinutesSecondsWithoutDays) {
    const struct {
        long long seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {65, "00:01:05"}, {3661, "01:01:01"}, {86399, "23:59:59"}, {90000, "01:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(formatElapsed(std::chrono::seconds(c.seconds)), c.text) << c.seconds;
}

} // namespace
} // namespace vesk
