// Faults of the real file system rather than injected ones: a destination that is a file,
// a folder that vanishes before or during a run (a card pulled out), a full disk (a file
// size limit in a child process). Each gives an error naming the file, and no earlier file
// is lost or left half written.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "catalog/ConversionRun.h"
#include "common/errors.h"
#include "common/PathText.h"
#include "tests/reliability/Scenes.h"
#include "tests/reliability/TreeState.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::TreeState;

// The outcome of a job: empty when it finished, else the error text the user is shown.
std::string convertSample(const fs::path& program, const fs::path& dest, ConversionType type, Disk& disk = realDisk()) {
    const test::ConversionOutcome run = test::convertCatalog(program / "DATA", test::sampleCatalog(), dest, type, disk);
    if (run.result.done()) return {};
    EXPECT_EQ(run.caption, "エラー発生");
    EXPECT_EQ(run.boxes, 1u);
    return run.result.message.empty() ? "(no message)" : run.result.message;
}

std::string importList(const fs::path& root) { return test::importCheckList(root).message; }

std::string exportList(const fs::path& root) { return test::exportCheckList(root).message; }

bool mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ---- a destination that is a file ------------------------------------------------------

TEST(RealFaults, ConversionIntoAFileOrOverAFolder) {
    struct Case {
        const char* name;
        std::string blocker;  // below the destination
        bool folder;          // a folder where a file must go, else a file where a folder must go
    };
    for (const Case& c : {Case{"destination is a file", "", false}, Case{"VESK_DS is a file", "VESK_DS", false},
                          Case{"CDATA is a file", "VESK_DS/CDATA", false},
                          Case{"DEF.dat is a folder", "VESK_DS/CDATA/DEF.dat", true}}) {
        SCOPED_TRACE(c.name);
        test::TempDir tmp;
        const fs::path dest = tmp / "card";
        const fs::path blocker = c.blocker.empty() ? dest : dest / c.blocker;
        if (c.folder)
            fs::create_directories(blocker);
        else
            test::spit(blocker, "user's file");
        const TreeState before = test::readTree(tmp.path());
        const std::string error = convertSample(tmp / "program", dest, ConversionType::DataOnly);
        ASSERT_FALSE(error.empty());
        EXPECT_TRUE(mentions(error, pathText(blocker))) << error;
        // The card folder could not be made or written: no file on it changed, so no note
        // that the card is incomplete.
        EXPECT_FALSE(mentions(error, "不完全")) << error;
        const TreeState after = test::readTree(tmp.path());
        for (const auto& [rel, bytes] : before) EXPECT_EQ(after.count(rel) ? after.at(rel) : "(gone)", bytes) << rel;
        EXPECT_EQ(test::tempFilesBelow(tmp.path()), std::vector<std::string>{});
    }
}

TEST(RealFaults, ImportAndExportIntoAFile) {
    test::TempDir tmp;
    test::makeEarlierImport(tmp.path());
    fs::remove_all(tmp / "card");
    test::spit(tmp / "card" / "VESK_DS" / "CheckList", "a file");
    std::string error = importList(tmp.path());
    EXPECT_TRUE(mentions(error, pathText(tmp / "card" / "VESK_DS" / "CheckList"))) << error;
    EXPECT_EQ(test::slurp(tmp / "card" / "VESK_DS" / "CheckList"), "a file");

    test::TempDir tmp2;
    test::makeEarlierExport(tmp2.path());
    fs::remove_all(tmp2 / "pc");
    test::spit(tmp2 / "pc", "a file");
    error = exportList(tmp2.path());
    EXPECT_TRUE(mentions(error, pathText(tmp2 / "pc"))) << error;
    EXPECT_EQ(test::slurp(tmp2 / "pc"), "a file");
}

// ---- folders that vanish ------------------------------------------------------------------

TEST(RealFaults, CardPulledDuringTheDeploymentCopy) {
    test::TempDir tmp;
    const fs::path card = tmp / "card";
    bool pulled = false;
    std::string error;
    {
        test::FaultyDisk pull([&](std::string_view op, const fs::path& target) {
            // The card goes while the copy is writing its first CDATA file.
            if (!pulled && op == "create" && mentions(pathText(target), pathText(card / "VESK_DS" / "CDATA"))) {
                fs::remove_all(card);
                pulled = true;
            }
            return false;
        });
        error = convertSample(tmp / "program", card, ConversionType::DataOnly, pull);
    }
    ASSERT_TRUE(pulled);
    EXPECT_TRUE(mentions(error, "不完全")) << error;
    EXPECT_TRUE(mentions(error, pathText(card / "VESK_DS" / "CDATA"))) << error;
    // The work tree is whole: the next run can copy it.
    EXPECT_TRUE(fs::is_regular_file(tmp / "program" / "DATA" / "CDATA" / "L_DayTop.dat"));
    EXPECT_EQ(test::tempFilesBelow(tmp.path()), std::vector<std::string>{});
}

TEST(RealFaults, WorkTreeFolderRemovedDuringTheConversion) {
    test::TempDir tmp;
    bool removed = false;
    std::string error;
    {
        test::FaultyDisk remove([&](std::string_view op, const fs::path& target) {
            if (!removed && op == "create" && target.filename() == "L_Genre.dat") {
                fs::remove_all(target.parent_path());
                removed = true;
            }
            return false;
        });
        error = convertSample(tmp / "program", tmp / "card", ConversionType::DataOnly, remove);
    }
    ASSERT_TRUE(removed);
    EXPECT_TRUE(mentions(error, "L_Genre.dat")) << error;
    EXPECT_FALSE(fs::exists(tmp / "card" / "VESK_DS")) << "nothing copied from a broken work tree";
    EXPECT_EQ(test::tempFilesBelow(tmp.path()), std::vector<std::string>{});
}

TEST(RealFaults, FoldersRemovedBeforeImportAndExport) {
    test::TempDir tmp;
    test::makeEarlierImport(tmp.path());
    const TreeState card = test::readTree(tmp / "card");
    fs::remove_all(tmp / "program" / "DATA");
    std::string error = importList(tmp.path());
    EXPECT_TRUE(mentions(error, "L_Date.dat")) << error;
    EXPECT_EQ(test::readTree(tmp / "card"), card);

    test::TempDir tmp2;
    test::makeEarlierExport(tmp2.path());
    fs::remove_all(tmp2 / "card" / "VESK_DS" / "CDATA");
    error = exportList(tmp2.path());
    EXPECT_TRUE(mentions(error, "DEF.dat")) << error;
    EXPECT_EQ(test::slurp(tmp2 / "pc" / "VESK_DS_Check.csv"), "earlier export\r\n");
}

// ---- a full disk -------------------------------------------------------------------------

// Runs job in a child process whose files may not grow beyond limit bytes (writes past it
// fail with EFBIG instead of killing the process). Returns the child's error text, or
// "(finished)" when the job went through.
std::string withFileSizeLimit(rlim_t limit, const std::function<std::string()>& job) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "(no pipe)";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        std::string text = job();
        if (text.empty()) text = "(finished)";
        [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return text;
}

TEST(RealFaults, FullDiskDuringAConversion) {
    test::TempDir scene;
    test::makeEarlierConversion(scene.path(), ConversionType::DataOnly);
    test::TempDir clean;
    test::copyFolder(scene.path(), clean.path());
    ASSERT_EQ(convertSample(clean / "program", clean / "card", ConversionType::DataOnly), "");
    const TreeState before = test::readTree(scene.path()), finished = test::readTree(clean.path());
    // 20000 bytes: the 40962-byte empty check files do not fit.
    const std::string error = withFileSizeLimit(20000, [&] {
        return convertSample(scene / "program", scene / "card", ConversionType::DataOnly);
    });
    EXPECT_TRUE(mentions(error, "ファイルに書き込めません")) << error;
    EXPECT_TRUE(mentions(error, "Check1.dat")) << error;
    // Every file is the earlier or the finished version, but the earlier conversion's data
    // part of the work tree, which the run cleared before its job, and the mark of the
    // unfinished conversion it left.
    for (const std::string& d : test::compareTrees(before, finished, test::readTree(scene.path()))) {
        const bool cleared = d.rfind("program/DATA/", 0) == 0 && d.size() > 6 && d.compare(d.size() - 6, 6, ": lost") == 0;
        EXPECT_TRUE(cleared || d.rfind("program/DATA/.vesk-unfinished:", 0) == 0) << d;
    }
    EXPECT_TRUE(WorkTree(scene / "program" / "DATA").lastConversionUnfinished());
    EXPECT_EQ(test::tempFilesBelow(scene.path()), std::vector<std::string>{});
}

TEST(RealFaults, FullCardDuringImportAndExport) {
    test::TempDir scene;
    test::makeEarlierImport(scene.path());
    const TreeState before = test::readTree(scene / "card");
    // 5000 bytes: the 4098-byte check files fit, the 7130-byte memo file of day 1 does not.
    std::string error = withFileSizeLimit(5000, [&] { return importList(scene.path()); });
    EXPECT_TRUE(mentions(error, "C_Memo1.dat")) << error;
    const TreeState now = test::readTree(scene / "card");
    EXPECT_EQ(now.at("VESK_DS/CheckList/C_Memo1.dat"), before.at("VESK_DS/CheckList/C_Memo1.dat"));
    EXPECT_EQ(test::tempFilesBelow(scene.path()), std::vector<std::string>{});

    test::TempDir scene2;
    test::makeEarlierExport(scene2.path());
    error = withFileSizeLimit(64, [&] { return exportList(scene2.path()); });
    EXPECT_TRUE(mentions(error, "VESK_DS_Check.csv")) << error;
    EXPECT_EQ(test::slurp(scene2 / "pc" / "VESK_DS_Check.csv"), "earlier export\r\n");
    EXPECT_EQ(test::tempFilesBelow(scene2.path()), std::vector<std::string>{});
}

} // namespace
} // namespace vesk
