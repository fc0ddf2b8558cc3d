// vesk-cli.exe and the job objects on Windows: what the Linux suites check with fork, flock
// and signals, checked here with processes, LockFileEx and console control events.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "catalog/ConversionRun.h"
#include "common/FolderLock.h"
#include "common/StopToken.h"
#include "cardformat/WorkTree.h"
#include "common/AtomicFiles.h"
#include "platform/StopEvents.h"
#include "platform/TextPaths.h"
#include "tests/support/TestSupport.h"
#include "tests/windows/CliProcess.h"

// Last: windows.h defines far and near, names the project's headers use.
#include <windows.h>

using namespace vesk;
using test::CliOutcome;
using test::copySample;
using test::runCli;
using test::text;
using test::treeBytes;

TEST(WindowsCli, ConvertsBetweenJapaneseFoldersWithUnixLineEnds) {
    test::TempDir tmp;
    const fs::path source = copySample(tmp.path() / platform::pathFromUtf8("カタログ"));
    const fs::path card = tmp.path() / platform::pathFromUtf8("カード");
    const fs::path work = tmp.path() / platform::pathFromUtf8("作業") / "DATA";
    const CliOutcome o = runCli(tmp.path(), {"convert", text(source), text(card), "--work", text(work)});
    ASSERT_EQ(o.status, 0u) << o.err;
    EXPECT_EQ(o.out.find('\r'), std::string::npos);
    EXPECT_NE(o.out.find("作業終了"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(card / "VESK_DS" / "CDATA" / "L_Date.dat"));
    EXPECT_TRUE(fs::is_regular_file(work / "CDATA" / "L_Date.dat"));
    // The work tree went to the card as it is: the same files, the same bytes.
    std::map<std::string, std::string> onCard = treeBytes(card / "VESK_DS"), inWork = treeBytes(work);
    for (const auto& [name, bytes] : inWork) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(onCard.count(name));
        EXPECT_EQ(onCard[name], bytes);
    }
    // A second conversion replaces the files of the first.
    const CliOutcome again = runCli(tmp.path(), {"convert", text(source), text(card), "--work", text(work)});
    EXPECT_EQ(again.status, 0u) << again.err;
    EXPECT_EQ(treeBytes(card / "VESK_DS"), onCard);
}

TEST(WindowsCli, SourceNamesInAnyCase) {
    test::TempDir tmp;
    const fs::path exact = copySample(tmp / "exact");
    const fs::path lower = tmp / "lower";
    fs::create_directories(lower);
    for (const auto& folder : fs::directory_iterator(exact)) {
        std::string name = text(folder.path().filename());
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        fs::create_directories(lower / name);
        for (const auto& file : fs::directory_iterator(folder.path())) {
            std::string fileName = text(file.path().filename());
            for (char& c : fileName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            fs::copy_file(file.path(), lower / name / fileName);
        }
    }
    const CliOutcome a = runCli(tmp.path(), {"convert", text(exact), text(tmp / "a"), "--work", text(tmp / "wa")});
    const CliOutcome b = runCli(tmp.path(), {"convert", text(lower), text(tmp / "b"), "--work", text(tmp / "wb")});
    ASSERT_EQ(a.status, 0u) << a.err;
    ASSERT_EQ(b.status, 0u) << b.err;
    EXPECT_EQ(treeBytes(tmp / "a" / "VESK_DS"), treeBytes(tmp / "b" / "VESK_DS"));
}

TEST(WindowsCli, ARunHeldByAnotherProcessRefusesTheSecond) {
    test::TempDir tmp;
    const fs::path source = copySample(tmp / "source");
    const fs::path work = tmp / "work";
    fs::create_directories(work);
    {
        // This test process holds the work tree, as a running vesk or vesk-cli would.
        const FolderLock held(work, LockUse::Writes);
        const CliOutcome o = runCli(tmp.path(), {"convert", text(source), text(tmp / "card"), "--work", text(work)});
        EXPECT_EQ(o.status, 1u);
        EXPECT_NE(o.err.find("別の作業がこのフォルダを使用中です"), std::string::npos) << o.err;
        EXPECT_FALSE(fs::exists(tmp / "card" / "VESK_DS"));
    }
    // Let go, the same run goes through and leaves no lock file behind.
    const CliOutcome o = runCli(tmp.path(), {"convert", text(source), text(tmp / "card"), "--work", text(work)});
    EXPECT_EQ(o.status, 0u) << o.err;
    EXPECT_FALSE(fs::exists(work / kLockFileName));
    // A card held by a writer: the check is refused too.
    {
        const FolderLock held(tmp / "card" / "VESK_DS", LockUse::Writes);
        const CliOutcome check = runCli(tmp.path(), {"check", text(tmp / "card" / "VESK_DS")});
        EXPECT_EQ(check.status, 1u);
        EXPECT_NE(check.err.find("別の作業がこのフォルダを使用中です"), std::string::npos) << check.err;
    }
}

namespace {
// The stop token of the Ctrl-C test, set by its handlers as vesk-cli's is.
StopToken ctrlCToken;
} // namespace

TEST(WindowsCli, CtrlCStopsTheRunAtAFileBoundary) {
    // A console of the test's own, so that the event reaches this process under wine too
    // (there a process started without a console gets none); the handlers are vesk-cli's
    // (platform::installStopHandlers setting the token handed to the run).
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    platform::installStopHandlers([](int number) noexcept { ctrlCToken.requestSignal(number); },
                                  []() noexcept { return ctrlCToken.requested() ? 1 : 0; });
    test::TempDir tmp;
    const fs::path source = copySample(tmp / "source");
    const WorkTree work(tmp / "work");
    int creates = 0;
    bool raised = false;
    test::FaultyDisk disk([&](std::string_view op, const fs::path&) {
        if (op == "create" && ++creates == 20 && !raised) {
            raised = true;
            platform::raiseStop(2);  // Ctrl-C, as the user presses it
            for (int i = 0; i < 500 && !ctrlCToken.requested(); ++i) Sleep(10);
        }
        return false;
    });
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    ConversionRun run(work, status, prompts, ErrorStyle::Console, ctrlCToken, disk);
    try {
        run.Run({source, tmp / "card", ConversionType::Both});
        ADD_FAILURE() << "the run was not stopped";
    } catch (const StoppedError& e) {
        EXPECT_EQ(e.signal(), 2);
        EXPECT_EQ(128 + e.signal(), 130);  // vesk-cli's exit status
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(creates, 20) << "a file was begun after the stop";
    EXPECT_TRUE(removeTempFilesBelow(realDisk(), tmp.path()).empty()) << "temporary files left behind";
    EXPECT_FALSE(fs::exists(tmp / "card" / "VESK_DS" / "CDATA")) << "the card was written";
    ctrlCToken.reset();
}
