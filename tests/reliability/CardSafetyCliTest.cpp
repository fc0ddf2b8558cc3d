// vesk-cli under faults that only a separate process shows: signals during the copy, a
// killed run, a file-size limit, a work-tree folder its user may not list. After each, a
// re-run must leave a clean, complete card.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/TreeCopy.h"
#include "common/PathText.h"
#include "tests/reliability/Scenes.h"
#include "tests/reliability/TreeState.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::slurp;
using test::spit;
using test::TreeState;

struct Outcome {
    int exitCode = -1;  // -1 when killed
    int signal = 0;     // the signal that killed it
    std::string out, err;
};

// Runs a command (argv[0] looked up in PATH), with its standard output read line by line;
// atLine is called with each line and the child's pid. limitFileSize > 0 sets RLIMIT_FSIZE.
Outcome runChild(const std::vector<std::string>& argv, const fs::path& errFile,
                 const std::function<void(const std::string&, pid_t)>& atLine = {}, rlim_t limitFileSize = 0) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        ::close(out[0]);
        if (limitFileSize) {
            const rlimit limit{limitFileSize, limitFileSize};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Outcome o;
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, nl);
            o.out += line + "\n";
            pending.erase(0, nl + 1);
            if (atLine) atLine(line, pid);
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
    o.err = slurp(errFile);
    return o;
}

std::vector<std::string> convertArgs(const fs::path& root) {
    return {VESK_CLI_PATH, "convert", pathText(root / "source"), pathText(root / "card"), "--type", "data",
            "--work", pathText(root / "program" / "DATA")};
}

// A converted work tree and card, plus many files left in the work tree by earlier runs,
// so that the copy after a re-conversion takes long enough to be interrupted.
void makeBusyScene(const fs::path& root) {
    test::copyFolder(test::sampleCatalog(), root / "source");
    const Outcome first = runChild(convertArgs(root), root / "err");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string block(64 * 1024, 'x');
    for (int i = 0; i < 600; ++i)
        spit(root / "program" / "DATA" / "MDATA" / "extra" / ("E" + std::to_string(i) + ".gdc"), block + std::to_string(i));
}

// Waits (up to ten seconds) until the first of the busy scene's extra files is on the card:
// the copy is then under way with hundreds of files still to write.
void waitUntilTheCopyHasBegun(const fs::path& root) {
    const fs::path first = root / "card" / "VESK_DS" / "MDATA" / "extra" / "E0.gdc";
    for (int i = 0; i < 10000 && !fs::exists(first); ++i) ::usleep(1000);
}

// A conversion of the busy scene that gets the signal once its copy is under way.
Outcome convertSignalledDuringTheCopy(const fs::path& root, int sig) {
    return runChild(convertArgs(root), root / "err", [&](const std::string& line, pid_t pid) {
        if (line != "ファイルコピー作業開始") return;
        waitUntilTheCopyHasBegun(root);
        ::kill(pid, sig);
    });
}

// A re-run exits 0 and leaves the card holding exactly the work tree, with no temporary file.
void expectCleanRerun(const fs::path& root) {
    const Outcome again = runChild(convertArgs(root), root / "err");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(test::tempFilesBelow(root).empty());
    const test::TreeState work = test::withoutLockFiles(test::readTree(root / "program" / "DATA"));
    const test::TreeState card = test::withoutLockFiles(test::readTree(root / "card" / "VESK_DS"));
    EXPECT_EQ(card, work);
}

// The copy-into-itself forms that only the command line gives (--work names any folder):
// refused before anything is made, not even the --work folder.
TEST(CardSafetyCli, ACopyIntoItselfIsRefusedBeforeTheWorkFolderIsMade) {
    const struct {
        const char* name;
        const char* work;  // --work, below the temporary folder
        bool deployInsideWork;
    } cases[] = {
        {"--work is the destination", "card", true},
        {"--work inside the card's deployment folder", "card/VESK_DS/w/DATA", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir tmp;
        test::copyFolder(test::sampleCatalog(), tmp / "source");
        spit(tmp / "card" / "VESK_DS" / "CDATA" / "keep.dat", "earlier");
        const TreeState before = test::readTree(tmp.path());
        const Outcome o = runChild({VESK_CLI_PATH, "convert", pathText(tmp / "source"), pathText(tmp / "card"),
                                    "--type", "data", "--work", pathText(tmp / c.work)},
                                   tmp / "err");
        fs::remove(tmp / "err");
        EXPECT_EQ(o.exitCode, 1);
        const std::string work = pathText(tmp / c.work / "");
        const std::string deploy = pathText(tmp / "card" / "VESK_DS" / "");
        const std::string expected =
            c.deployInsideWork
                ? "変換済みデータの保存フォルダが作業フォルダの中にあります: " + deploy + " (作業フォルダ: " + work + ")"
                : "作業フォルダが変換済みデータの保存フォルダの中にあります: " + work + " (変換済みデータの保存フォルダ: " + deploy + ")";
        EXPECT_NE(o.err.find(expected), std::string::npos) << o.err;
        EXPECT_EQ(test::differences(before, test::readTree(tmp.path())), std::vector<std::string>{});
        EXPECT_EQ(fs::exists(tmp / c.work), c.deployInsideWork);  // no empty folder made on the card
    }
}

TEST(CardSafetyCli, StopSignalsDuringTheCopyEndAtAFileBoundary) {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        test::TempDir tmp;
        makeBusyScene(tmp.path());
        const Outcome stopped = convertSignalledDuringTheCopy(tmp.path(), sig);
        EXPECT_EQ(stopped.exitCode, 128 + sig) << stopped.err;
        EXPECT_NE(stopped.err.find(pathText(tmp / "card" / "VESK_DS" / "") +
                                   " のデータは不完全です。もう一度データ変換を行ってください。"),
                  std::string::npos)
            << stopped.err;
        EXPECT_EQ(stopped.out.find("作業終了"), std::string::npos);
        EXPECT_TRUE(test::tempFilesBelow(tmp.path()).empty());
        EXPECT_TRUE(fs::exists(tmp / "card" / "VESK_DS" / ".vesk-incomplete"));
        expectCleanRerun(tmp.path());
    }
}

TEST(CardSafetyCli, AKilledCopyIsCompletedByTheNextRun) {
    test::TempDir tmp;
    makeBusyScene(tmp.path());
    const Outcome killed = convertSignalledDuringTheCopy(tmp.path(), SIGKILL);
    EXPECT_EQ(killed.signal, SIGKILL);
    // The card knows it is unfinished, and its check says so.
    const fs::path card = tmp / "card" / "VESK_DS";
    EXPECT_TRUE(fs::exists(card / ".vesk-incomplete"));
    const Outcome check = runChild({VESK_CLI_PATH, "check", pathText(card)}, tmp / "err");
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.err.find("前回のカードへの書き込みが最後まで終わっていません。もう一度データ変換を行ってください。: " +
                             pathText(card / ".vesk-incomplete")),
              std::string::npos)
        << check.err;
    expectCleanRerun(tmp.path());
}

TEST(CardSafetyCli, AFileSizeLimitIsAnOrdinaryWriteError) {
    test::TempDir tmp;
    makeBusyScene(tmp.path());
    spit(tmp / "program" / "DATA" / "MDATA" / "big.gdc", std::string(2 << 20, 'b'));
    const Outcome limited = runChild(convertArgs(tmp.path()), tmp / "err", {}, 1 << 20);
    EXPECT_EQ(limited.exitCode, 1) << limited.err;
    EXPECT_NE(limited.err.find("ファイルに書き込めません: " + pathText(tmp / "card" / "VESK_DS" / "MDATA" / "big.gdc") +
                               " (File too large)"),
              std::string::npos)
        << limited.err;
    EXPECT_TRUE(test::tempFilesBelow(tmp.path()).empty());
    fs::remove(tmp / "program" / "DATA" / "MDATA" / "big.gdc");
    expectCleanRerun(tmp.path());
}

TEST(CardSafetyCli, AWorkTreeFolderThatCannotBeListedFailsTheRun) {
    test::TempDir tmp;
    test::copyFolder(test::sampleCatalog(), tmp / "source");
    const fs::path locked = tmp / "program" / "DATA" / "MDATA" / "locked";
    spit(locked / "M9.gdc", "a map");
    std::vector<std::string> argv = convertArgs(tmp.path());
    if (::geteuid() == 0) {
        // Root lists any folder: run as an ordinary user who owns the files.
        if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "running as root without setpriv";
        const int chown = std::system(("chown -R 65534:65534 '" + pathText(tmp.path()) + "'").c_str());
        ASSERT_EQ(chown, 0);
        argv.insert(argv.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    fs::permissions(locked, fs::perms::none);
    const Outcome o = runChild(argv, tmp / "err");
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(o.exitCode, 1) << o.err;
    EXPECT_NE(o.err.find("フォルダの内容を読み込めません: " + pathText(locked) + " (アクセスが拒否されました)"), std::string::npos)
        << o.err;
    EXPECT_EQ(o.out.find("作業終了"), std::string::npos);
}

} // namespace
} // namespace vesk
