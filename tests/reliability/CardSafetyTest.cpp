// The card is safe: a conversion never copies into itself, one run at a time holds a work
// tree or a card, a card that is too small is found out before anything is changed, a
// re-run writes only what changed, what was written is read back, and a stopped copy
// leaves nothing partial behind.
#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

#include "catalog/ConversionRun.h"
#include "checklist/Form_Make_CheckList_For_PC.h"
#include "common/FolderLock.h"
#include "common/StopToken.h"
#include "common/TreeCopy.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/PathText.h"
#include "tests/reliability/Scenes.h"
#include "tests/reliability/TreeState.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::slurp;
using test::spit;
using test::TreeState;

// One conversion run of the sample with root/program as the program folder.
struct Conversion {
    // The recorders are members, declared ahead of the result, so a test can still read captions,
    // log lines and prompts after the run itself is gone.
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    RunResult result;
    bool stopped = false;
    std::string stopNote;

    // Constructing the object performs the whole run, so two runs in a test are two objects, and
    // everything a run should meet (locks, links, disk faults) must be in place before the
    // declaration.
    Conversion(const fs::path& program, const fs::path& dest, ConversionType type = ConversionType::DataOnly,
               const StopToken& stop = StopToken::never(), Disk& disk = realDisk()) {
        ConversionRun run(WorkTree(program / "DATA"), status, prompts, ErrorStyle::Console, stop, disk);
        try {
            result = run.Run({test::sampleCatalog(), dest, type});
        } catch (const StoppedError& e) {
            // A stop leaves Run as an exception, while a failure comes back as a result. After a
            // stop, result therefore still has its initial value, and only stopped and stopNote
            // tell what happened.
            stopped = true;
            stopNote = e.note;
        }
    }
    // Matches a complete log line; a line that merely contains the text does not count.
    bool logged(const std::string& line) const {
        return std::find(status.logLines.begin(), status.logLines.end(), line) != status.logLines.end();
    }
};

// The card's files are exactly the work tree's (the user's colour file aside).
void expectCardMatchesWorkTree(const fs::path& work, const fs::path& card) {
    // Lock files are dropped on both sides, because they belong to a run in progress and not to
    // the data.
    const TreeState w = test::withoutLockFiles(test::readTree(work));
    const TreeState c = test::withoutLockFiles(test::readTree(card));
    // The walk goes over the work tree's files, so each of them must be on the card with equal
    // bytes. A file that only the card has, such as a backup, does not fail the check.
    for (const auto& [rel, bytes] : w) {
        // Stops this helper before at() would throw for a missing file. The calling test goes on
        // after it.
        ASSERT_TRUE(c.count(rel)) << rel;
        EXPECT_EQ(c.at(rel), bytes) << rel;
    }
    EXPECT_TRUE(test::tempFilesBelow(card).empty());
    EXPECT_TRUE(test::tempFilesBelow(work).empty());
}

TEST(CardSafety, ACopyIntoItselfIsRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* name;
        const char* program;  // below the temporary folder; its DATA is the work tree
        const char* dest;     // the chosen destination; the tree would land in dest/VESK_DS
        // Picks the wording: the message names the inner folder first and the outer one in
        // brackets, so the two directions of nesting have different texts.
        bool deployInsideWork;
    } cases[] = {
        {"destination is the work tree", "program", "program/DATA", true},
        {"destination inside the work tree", "program", "program/DATA/MDATA", true},
        {"destination through a link into the work tree", "program", "link-to-data/CDATA", true},
        {"work tree inside the deployment folder", "card/VESK_DS/program", "card", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir tmp;
        spit(tmp / c.program / "DATA" / "CDATA" / "keep.dat", "earlier");
        // Made in every case, though only the third goes through it. In the last case program/DATA
        // does not exist and the link simply dangles, which does no harm as it is part of the
        // snapshot taken next.
        fs::create_directory_symlink(tmp / "program" / "DATA", tmp / "link-to-data");
        const TreeState before = test::readTree(tmp.path());
        Conversion run(tmp / c.program, tmp / c.dest);
        EXPECT_EQ(run.result.outcome, RunOutcome::Failed);
        const std::string work = pathText(tmp / c.program / "DATA" / "");
        // Built from the destination as it was chosen. For the third case that is
        // link-to-data/CDATA/VESK_DS/, so the link must be followed to detect the nesting but not
        // in the text shown. The empty last part adds the closing separator.
        const std::string deploy = pathText(tmp / c.dest / "VESK_DS" / "");
        const std::string expected =
            c.deployInsideWork
                ? "変換済みデータの保存フォルダが作業フォルダの中にあります: " + deploy + " (作業フォルダ: " + work + ")"
                : "作業フォルダが変換済みデータの保存フォルダの中にあります: " + work + " (変換済みデータの保存フォルダ: " + deploy + ")";
        EXPECT_EQ(run.result.message, expected);
        EXPECT_EQ(run.status.lastCaption, "エラー発生");
        EXPECT_TRUE(run.status.back);
        // The user is told once, with the same text that the result carries.
        ASSERT_EQ(run.prompts.messages.size(), 1u);
        EXPECT_EQ(run.prompts.messages[0].text, expected);
        EXPECT_EQ(test::differences(before, test::readTree(tmp.path())), std::vector<std::string>{});  // not even a lock file
    }
}

// The destination work/out lies inside the source and is met twice during the walk: under its own
// name, and through the link CDATA/card. A comparison of path texts would catch only the first,
// and copying either would feed the copy its own output.
TEST(CardSafety, TheTreeCopySkipsAFolderThatIsItsOwnDestination) {
    test::TempDir tmp;
    spit(tmp / "work" / "CDATA" / "DEF.dat", "def");
    fs::create_directories(tmp / "work" / "out");
    fs::create_directory_symlink(tmp / "work" / "out", tmp / "work" / "CDATA" / "card");
    test::copyTree(tmp / "work", tmp / "work" / "out");
    // The rest of CDATA still arrives, so just the folder that is the destination is left out, not
    // its neighbours.
    EXPECT_EQ(slurp(tmp / "work" / "out" / "CDATA" / "DEF.dat"), "def");
    EXPECT_FALSE(fs::exists(tmp / "work" / "out" / "out"));
    EXPECT_FALSE(fs::exists(tmp / "work" / "out" / "CDATA" / "card"));
}

TEST(CardSafety, ASecondRunOnALockedFolderIsRefusedAtOnce) {
    const struct {
        const char* name;
        const char* locked;  // below the temporary folder
        bool conversion;     // else the export of the card
    } cases[] = {
        {"conversion, work tree in use", "program/DATA", true},
        {"conversion, card in use", "card/VESK_DS", true},
        {"export, card in use", "card/VESK_DS", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir tmp;
        test::makeEarlierConversion(tmp.path(), ConversionType::DataOnly);
        // Taken before the lock below, so it shows the folders as the earlier conversion left
        // them.
        const TreeState before = test::readTree(tmp.path());
        // Stays held until the end of this pass of the loop, hence through the run and the
        // comparison. It is in the same process as the run, so the refusal cannot rest on the
        // process being a different one.
        const FolderLock other(tmp / c.locked, LockUse::Writes);
        const std::string expected = "別の作業がこのフォルダを使用中です: " + pathText(tmp / c.locked);
        if (c.conversion) {
            Conversion run(tmp / "program", tmp / "card");
            EXPECT_EQ(run.result.outcome, RunOutcome::Failed);
            EXPECT_EQ(run.result.message, expected);
            EXPECT_EQ(run.status.lastCaption, "エラー発生");
        } else {
            TMake_CheckList_For_PC job;
            job.Edit1 = tmp / "card" / "VESK_DS" / "";
            job.Edit2 = tmp / "pc" / "";
            job.Edit4 = "0";
            try {
                job.Button1Click();
                // The export reports refusal by throwing, unlike the conversion, which returns it.
                // Without this line an export that ignored the lock would pass unnoticed.
                ADD_FAILURE() << "the export ran";
            } catch (const VeskError& e) {
                EXPECT_EQ(std::string(e.what()), expected);
            }
        }
        // The lock held by this test may have a file of its own in the folder, so lock files are
        // left out on both sides.
        EXPECT_EQ(test::differences(test::withoutLockFiles(before), test::withoutLockFiles(test::readTree(tmp.path()))),
                  std::vector<std::string>{});
    }
}

// The holder is a real child process, since only the death of a process shows that the system lets
// the lock go. SIGKILL gives it no chance to run destructors, so nothing of its own tidies up.
TEST(CardSafety, TheLockOfAKilledRunNeverBlocks) {
    test::TempDir tmp;
    // Carries one byte from the child once it holds the lock; without it the parent could start
    // its run too early and find the folder free.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            fs::create_directories(tmp / "card" / "VESK_DS");
            // Must stay in scope across the pause, as the lock lasts as long as this object.
            const FolderLock held(tmp / "card" / "VESK_DS", LockUse::Writes);
            (void)!::write(ready[1], "x", 1);
            ::pause();
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(ready[1]);
    char byte;
    // Blocks until the child has the lock. If the child fails it exits, and as the parent has
    // closed its own write end, read then returns 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    // While the child lives the run must fail; this proves that the lock was really in force
    // before the kill.
    EXPECT_EQ(Conversion(tmp / "program", tmp / "card").result.outcome, RunOutcome::Failed);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    // Comes after waitpid, when the child has ended and its file handles are closed, so the
    // outcome does not depend on timing.
    const Conversion again(tmp / "program", tmp / "card");
    EXPECT_TRUE(again.result.done()) << again.result.message;
    // The killed run's lock file is gone with the run that took it over; none is copied.
    for (const fs::path& folder : {tmp / "card" / "VESK_DS", tmp / "program" / "DATA", tmp / "card" / "VESK_DS" / "CDATA"})
        EXPECT_FALSE(fs::exists(folder / kLockFileName)) << folder;
}

TEST(CardSafety, AFailedRunBeforeTheCopyLeavesNoCardFolderBehind) {
    test::TempDir tmp;
    // CDATA is there but empty, so the run gets past the folder and fails on the missing
    // definition file.
    fs::create_directories(tmp / "source" / "CDATA");  // no definition file
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    ConversionRun run(WorkTree(tmp / "program" / "DATA"), status, prompts, ErrorStyle::Console);
    EXPECT_EQ(run.Run({tmp / "source", tmp / "card", ConversionType::DataOnly}).outcome, RunOutcome::NoDefinitionFile);
    // The destination did not exist before, so a run that made it early, for its lock or its copy,
    // would be caught here.
    EXPECT_FALSE(fs::exists(tmp / "card"));
}

TEST(CardSafety, ListingErrorsFailTheRunNamingTheFolder) {
    const struct {
        const char* name;
        // Builds the broken link inside the work tree and returns the path that the message has to
        // name.
        std::function<fs::path(const fs::path& tmp)> arrange;  // returns the folder named
    } cases[] = {
        {"a link loop in the work tree",
         [](const fs::path& t) {
             // The link leads back to DATA, so going down gives MDATA/up/MDATA/up and so on
             // without end.
             fs::create_directory_symlink(t / "program" / "DATA", t / "program" / "DATA" / "MDATA" / "up");
             return t / "program" / "DATA" / "MDATA" / "up";
         }},
        {"a link to itself in the work tree",
         [](const fs::path& t) {
             // The target is relative to the link's own folder, so the link points at itself and
             // can never be resolved.
             fs::create_symlink("self", t / "program" / "DATA" / "SYSTEM" / "self");
             return t / "program" / "DATA" / "SYSTEM" / "self";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir tmp;
        fs::create_directories(tmp / "program" / "DATA" / "MDATA");
        fs::create_directories(tmp / "program" / "DATA" / "SYSTEM");
        // Needs the MDATA and SYSTEM folders made just above, since the links are put into them.
        const fs::path folder = c.arrange(tmp.path());
        Conversion run(tmp / "program", tmp / "card");
        EXPECT_EQ(run.result.outcome, RunOutcome::Failed);
        // The reason must follow the folder's path directly, so a message naming a deeper round of
        // the loop, such as up/MDATA/up, does not match. Text before or after this part is
        // allowed.
        EXPECT_NE(run.result.message.find("フォルダの内容を読み込めません: " + pathText(folder) +
                                          " (Too many levels of symbolic links)"),
                  std::string::npos)
            << run.result.message;
        EXPECT_FALSE(run.logged("作業終了"));
    }
}

// Unlike the loops in the work tree, this one is in the user's source, met before any copy. It
// must still end as a reported failure with caption and prompt, not as an exception out of Run.
TEST(CardSafety, ALinkLoopAtTheSourcesCdataGoesThroughTheFailurePath) {
    test::TempDir tmp;
    fs::create_directories(tmp / "source");
    fs::create_symlink("CDATA", tmp / "source" / "CDATA");
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    ConversionRun run(WorkTree(tmp / "program" / "DATA"), status, prompts, ErrorStyle::Console);
    const RunResult r = run.Run({tmp / "source", tmp / "card", ConversionType::DataOnly});
    EXPECT_EQ(r.outcome, RunOutcome::Failed);
    // Compared as a whole, so a note about incomplete data on the card would fail here.
    EXPECT_EQ(r.message,
              "フォルダの内容を読み込めません: " + pathText(tmp / "source" / "CDATA") + " (Too many levels of symbolic links)");
    EXPECT_EQ(status.lastCaption, "エラー発生");
    EXPECT_TRUE(status.back);
    ASSERT_EQ(prompts.messages.size(), 1u);
}

// The need is the sizes to write, each rounded up to whole blocks, less the sizes they replace,
// plus the largest rounded size for the one temporary file. With blocks of 4096, files of 4097 and
// 10 bytes take 8192 and 4096, and the temporary another 8192: 20480 in all.
TEST(CardSafety, SpaceNeededCountsBlocksReplacedFilesAndOneTemporary) {
    auto plan = [](std::vector<CopyItem> files) {
        // In each item the first number is the new size, the second the size it replaces on the
        // card, and the flag tells whether it is to be written.
        CopyPlan p;
        p.files = std::move(files);
        return p;
    };
    const struct {
        const char* name;
        CopyPlan plan;
        // Both are unsigned, so the need must be held at 0 when more is freed than written: 512 +
        // 512 - 100000 would otherwise wrap to a huge number. Replaced sizes are not rounded: 5000
        // counts as 5000.
        std::uintmax_t block, need;
    } cases[] = {
        {"nothing to write", plan({{"a", "b", 100, 100, false}}), 4096, 0},
        {"one new file: its blocks twice", plan({{"a", "b", 1, 0, true}}), 4096, 8192},
        {"blocks round up", plan({{"a", "b", 4097, 0, true}, {"c", "d", 10, 0, true}}), 4096, 8192 + 4096 + 8192},
        {"replaced sizes are freed", plan({{"a", "b", 8192, 5000, true}}), 4096, 8192 - 5000 + 8192},
        {"more freed than needed", plan({{"a", "b", 10, 100000, true}}), 512, 0},
        {"unchanged files count for nothing",
         plan({{"a", "b", 1 << 20, 1 << 20, false}, {"c", "d", 512, 0, true}}), 512, 1024},
    };
    for (const auto& c : cases) EXPECT_EQ(spaceNeeded(c.plan, c.block), c.need) << c.name;
}

TEST(CardSafety, ACardThatIsTooSmallIsLeftUntouched) {
    test::FaultyDisk disk;
    test::TempDir tmp;
    test::makeEarlierConversion(tmp.path(), ConversionType::DataOnly);
    fs::remove(tmp / "program" / "DATA" / "CDATA" / "DEF.dat");  // something to write beside the checks
    // Only the card is compared; the run may have changed the work tree by the time it finds the
    // card too small.
    const TreeState before = test::withoutLockFiles(test::readTree(tmp / "card"));
    // 40 KiB free in blocks of 4096, that is ten blocks, which the message rounds to 0.0 MB.
    disk.space = FreeSpace{40 * 1024, 4096};
    Conversion run(tmp / "program", tmp / "card", ConversionType::DataOnly, StopToken::never(), disk);
    EXPECT_EQ(run.result.outcome, RunOutcome::Failed);
    const std::regex message("空き容量が足りません: " + pathText(tmp / "card" / "VESK_DS" / "") +
                             " \\(必要 [0-9]+\\.[0-9] MB、空き 0\\.0 MB\\)");  // no incomplete-card note: untouched
    // The whole message has to match. The needed amount is left open because it depends on the
    // sample.
    EXPECT_TRUE(std::regex_match(run.result.message, message)) << run.result.message;
    // No backup made, no file changed.
    EXPECT_EQ(test::differences(before, test::withoutLockFiles(test::readTree(tmp / "card"))), std::vector<std::string>{});
    EXPECT_FALSE(run.logged("作業終了"));

    // With room enough the same run goes through, backing the user's checks up first.
    disk.space = FreeSpace{64u << 20, 4096};
    Conversion fits(tmp / "program", tmp / "card", ConversionType::DataOnly, StopToken::never(), disk);
    EXPECT_TRUE(fits.result.done()) << fits.result.message;
    expectCardMatchesWorkTree(tmp / "program" / "DATA", tmp / "card" / "VESK_DS");
}

TEST(CardSafety, ARerunOfAnUnchangedConversionWritesNothingToTheCard) {
    test::TempDir tmp;
    const Conversion first(tmp / "program", tmp / "card");
    ASSERT_TRUE(first.result.done()) << first.result.message;
    // The group catches the number of files written. Nothing can be unchanged on a card that was
    // empty, hence the fixed 0.
    const std::regex counts("書き込み ([0-9]+) 個 \\([0-9]+\\.[0-9] MB\\)、変更なし 0 個");
    std::smatch m;
    // The search stops at the first match, so m keeps that line's groups. They point into the log
    // line, which lives as long as first.
    const auto line = std::find_if(first.status.logLines.begin(), first.status.logLines.end(),
                                   [&](const std::string& l) { return std::regex_match(l, m, counts); });
    ASSERT_NE(line, first.status.logLines.end());
    const std::string written = m[1].str();
    EXPECT_EQ(*(line - 1), "ファイルコピー作業開始");

    std::vector<fs::path> cardOps;
    const fs::path card = tmp / "card" / "VESK_DS";
    // The callback sees each operation with its target, and false lets the operation go ahead, so
    // this disk only watches. Flushes are left out because they change no content.
    test::FaultyDisk watched([&](std::string_view op, const fs::path& target) {
        if (op != "sync" && pathText(target).rfind(pathText(card), 0) == 0) cardOps.push_back(target);
        return false;
    });
    const Conversion again(tmp / "program", tmp / "card", ConversionType::DataOnly, StopToken::never(), watched);
    ASSERT_TRUE(again.result.done()) << again.result.message;
    // The text after << is evaluated only on failure, when the list has an entry; front() is
    // therefore not called on an empty list.
    EXPECT_TRUE(cardOps.empty()) << pathText(cardOps.front());
    // The count links the runs: each file written the first time must now be found unchanged.
    EXPECT_TRUE(again.logged("書き込み 0 個 (0.0 MB)、変更なし " + written + " 個"));

    // One changed file is the one written.
    spit(tmp / "card" / "VESK_DS" / "CDATA" / "DEF.dat", "damaged");
    // The list is still empty from the run before, so what it now gathers belongs to this run
    // alone.
    const Conversion third(tmp / "program", tmp / "card", ConversionType::DataOnly, StopToken::never(), watched);
    ASSERT_TRUE(third.result.done()) << third.result.message;
    EXPECT_FALSE(cardOps.empty());
    // Beside it only the card's mark of an unfinished copy, made before the file is replaced
    // and removed once the run ended well.
    const fs::path mark = card / ".vesk-incomplete";
    for (const fs::path& p : cardOps) {
        if (p != mark) {
            EXPECT_EQ(p, card / "CDATA" / "DEF.dat");
        }
    }
    // Both searches below need a real hit; with the mark missing, its position would be the end of
    // the list and the comparison would mean nothing.
    ASSERT_NE(std::find(cardOps.begin(), cardOps.end(), mark), cardOps.end());
    // Compares the first use of each path: the mark has to be on the card before DEF.dat is
    // touched, or a cut in between would leave a changed card that looks finished.
    EXPECT_LT(std::find(cardOps.begin(), cardOps.end(), mark) - cardOps.begin(),
              std::find(cardOps.begin(), cardOps.end(), card / "CDATA" / "DEF.dat") - cardOps.begin());
    EXPECT_FALSE(fs::exists(mark));
    expectCardMatchesWorkTree(tmp / "program" / "DATA", card);
}

TEST(CardSafety, TheReadBackCatchesAByteChangedOnTheCard) {
    test::TempDir tmp;
    const fs::path card = tmp / "card" / "VESK_DS";
    const fs::path changed = card / "CDATA" / "L_Genre.dat";
    {
        test::FaultyDisk readBack;
        // Called for each file about to be read back, hence the filter on one path. It damages the
        // file after it was written, as a faulty card would.
        readBack.readingBack = [&](const fs::path& target) {
            if (target != changed) return;
            std::string bytes = slurp(target);
            // Flipping one bit guarantees a different byte and keeps the length, so a check of
            // sizes alone would not notice.
            bytes[0] = static_cast<char>(bytes[0] ^ 0x40);
            spit(target, bytes);
        };
        const Conversion run(tmp / "program", tmp / "card", ConversionType::DataOnly, StopToken::never(), readBack);
        EXPECT_EQ(run.result.outcome, RunOutcome::Failed);
        // The file that differs comes first, then on a line of its own the note that the card's
        // data is incomplete.
        EXPECT_EQ(run.result.message, "書き込んだデータが一致しません: " + pathText(changed) +
                                          " (カードに異常がある可能性があります)\n" + pathText(card / "") +
                                          " のデータは不完全です。もう一度データ変換を行ってください。");
        EXPECT_EQ(run.status.lastCaption, "エラー発生");
    }
    // Runs on the real disk, with the damaged file still on the card under its final name.
    const Conversion again(tmp / "program", tmp / "card");
    ASSERT_TRUE(again.result.done()) << again.result.message;
    // One file written and at least one unchanged: the failed run had already put the other files
    // on the card, and the rerun finds the damaged one by its content.
    const std::regex oneWritten("書き込み 1 個 \\([0-9]+\\.[0-9] MB\\)、変更なし [1-9][0-9]* 個");
    EXPECT_EQ(std::count_if(again.status.logLines.begin(), again.status.logLines.end(),
                            [&](const std::string& l) { return std::regex_match(l, oneWritten); }),
              1);
    EXPECT_EQ(slurp(changed), slurp(tmp / "program" / "DATA" / "CDATA" / "L_Genre.dat"));
}

TEST(CardSafety, AStopDuringTheCopyLeavesNothingPartialAndARerunCompletesTheCard) {
    // The stop arrives at the n-th file operation on the card (as a signal would).
    for (const int n : {1, 7, 40}) {
        SCOPED_TRACE(n);
        test::TempDir tmp;
        // The card starts with an earlier complete conversion, so the stopped run replaces files
        // as well as adding them.
        test::makeEarlierConversion(tmp.path(), ConversionType::DataOnly);
        const TreeState before = test::readTree(tmp / "card");
        const fs::path card = tmp / "card" / "VESK_DS";
        {
            int count = 0;
            StopToken stop;
            // Counts only operations below the card folder and asks for the stop at exactly the
            // n-th. Returning false lets that operation go ahead, so the run ends through the stop
            // and not through a disk error.
            test::FaultyDisk stopAt([&](std::string_view, const fs::path& target) {
                if (pathText(target).rfind(pathText(card), 0) == 0 && ++count == n) stop.requestSignal(SIGINT);
                return false;
            });
            const Conversion stopped(tmp / "program", tmp / "card", ConversionType::DataOnly, stop, stopAt);
            // An ASSERT, because a run with fewer than n operations would finish normally and the
            // checks below would then prove nothing about a stop.
            ASSERT_TRUE(stopped.stopped);
            EXPECT_EQ(stopped.stopNote, pathText(card / "") + " のデータは不完全です。もう一度データ変換を行ってください。");
            EXPECT_TRUE(test::tempFilesBelow(tmp.path()).empty());
            EXPECT_TRUE(fs::exists(card / ".vesk-incomplete"));  // the card knows it is unfinished
        }  // the disk double and the token go

        // Every card file is its earlier or its new version; a rerun completes the card.
        const Conversion rerun(tmp / "program", tmp / "card");
        ASSERT_TRUE(rerun.result.done()) << rerun.result.message;
        expectCardMatchesWorkTree(tmp / "program" / "DATA", card);
        const TreeState finished = test::readTree(tmp / "card");
        EXPECT_EQ(test::compareTrees(before, finished, finished), std::vector<std::string>{});
        // Checked on its own, after both the stopped run and the full one, since the user's file
        // must come through both with its content intact.
        EXPECT_EQ(slurp(card / "SYSTEM" / "vesk_chk.col"), std::string(54, '\x18'));
    }
}

TEST(CardSafety, LeftoversOfAnInterruptedRunAreRemovedAtTheStart) {
    test::TempDir tmp;
    const fs::path card = tmp / "card" / "VESK_DS";
    // One leftover goes into the work tree and one onto the card, in different subfolders, so the
    // cleaning has to search both trees below their top level.
    spit(tmp / "program" / "DATA" / "CDATA" / ".vesk-tmp-DEF.dat-1-2-3", "partial");
    spit(card / "MDATA" / ".vesk-tmp-M1.gdc-4-5-6", "partial");
    // A backup folder with nothing in it, as a run cut off before its first backup file would
    // leave. A backup folder that holds files is not covered by this test.
    fs::create_directories(card / "CheckList" / "Backup-20261215-101500");
    const Conversion run(tmp / "program", tmp / "card");
    ASSERT_TRUE(run.result.done()) << run.result.message;
    // Searches from the common parent, so it covers both trees at once.
    EXPECT_TRUE(test::tempFilesBelow(tmp.path()).empty());
    EXPECT_FALSE(fs::exists(card / "CheckList" / "Backup-20261215-101500"));
}

} // namespace
} // namespace vesk
