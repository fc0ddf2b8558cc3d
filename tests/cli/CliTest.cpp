// vesk-cli as a user runs it: exit status, log on standard output, messages on standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <regex>
#include <vector>

#include "common/PathText.h"
#include "common/TreeCopy.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::slurp;

struct Outcome {
    int status;
    std::string out, err;
};

class CliTest : public ::testing::Test {
protected:
    test::TempDir dir;
    fs::path source = dir / "source";

    void SetUp() override { fs::copy(test::sourceDir() / "samples" / "catalog", source, fs::copy_options::recursive); }

    Outcome cli(const std::string& args, const std::string& environment = {}) {
        const std::string cmd = environment + " '" + VESK_CLI_PATH + "' " + args + " >'" + (dir / "out").string() +
                                "' 2>'" + (dir / "err").string() + "' </dev/null";
        const int raw = std::system(cmd.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err")};
    }
    std::string q(const fs::path& p) const { return "'" + p.string() + "'"; }
};

TEST_F(CliTest, UsageErrorsExitWith2) {
    for (const std::string args : {"", "frobnicate", "convert onlyone", "convert a b --type all",
                                   "convert a b --work", "convert a b --colour 3", "export a b --colour 12",
                                   "import a"}) {
        const Outcome o = cli(args);
        EXPECT_EQ(o.status, 2) << args;
        EXPECT_NE(o.err.find("usage:"), std::string::npos) << args;
        EXPECT_TRUE(o.out.empty()) << args;
    }
    const Outcome help = cli("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("vesk-cli convert SOURCE DEST"), std::string::npos);
    EXPECT_EQ(cli("--version").status, 0);
}

TEST_F(CliTest, ConvertTheSample) {
    const Outcome o = cli("convert " + q(source) + " " + q(dir / "card") + " --type data --work " + q(dir / "work"));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.err.empty()) << o.err;  // no progress bar when standard error is not a terminal
    EXPECT_EQ(o.out.rfind("\"C88DEF.TXT\" 発見\n", 0), 0u) << o.out;
    EXPECT_NE(o.out.find("\n作業終了\n"), std::string::npos) << o.out;
    // --work names the work tree itself, whatever it is called.
    EXPECT_EQ(slurp(dir / "work/CDATA/DEF.dat").size(), 62u);
    EXPECT_EQ(slurp(dir / "card/VESK_DS/CDATA/DEF.dat"), slurp(dir / "work/CDATA/DEF.dat"));
    EXPECT_TRUE(fs::is_directory(dir / "work"));
}

// The work tree is used where it is: the run leaves nothing in the system's temporary folder
// (also when it fails) and nothing beside the work tree and the destination.
TEST_F(CliTest, ConvertWritesOnlyIntoTheWorkTreeAndTheDestination) {
    const fs::path temp = dir / "tmp";
    fs::create_directories(temp);
    const fs::path place = dir / "place";
    fs::create_directories(place);
    const std::string env = "TMPDIR=" + q(temp);
    Outcome o = cli("convert " + q(source) + " " + q(place / "card") + " --type data --work " + q(place / "work"), env);
    EXPECT_EQ(o.status, 0) << o.err;
    fs::remove(source / "CDATA/C88DEF.TXT");
    o = cli("convert " + q(source) + " " + q(place / "card") + " --type data --work " + q(place / "w2"), env);
    EXPECT_EQ(o.status, 1);

    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(place)) made.push_back(entry.path().filename().string());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"card", "w2", "work"}));
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(CliTest, FailuresExitWith1AndNameTheFile) {
    const fs::path def = source / "CDATA/C88DEF.TXT";
    std::string text = slurp(def);
    text.replace(text.find("2025\t8\t16"), 9, "2025\tAug\t16");
    test::spit(def, text);
    Outcome o = cli("convert " + q(source) + " " + q(dir / "card") + " --work " + q(dir / "w/DATA"));
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "'Aug' は整数ではありません: " + pathText(def) + "\n");
    EXPECT_FALSE(fs::exists(dir / "card"));

    fs::remove(def);
    o = cli("convert " + q(source) + " " + q(dir / "card") + " --work " + q(dir / "w/DATA"));
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("C??DEF.TXTが見つかりませんでした。"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(source.string()), std::string::npos) << o.err;
    EXPECT_NE(o.out.find("作業を終了します"), std::string::npos) << o.out;
}

TEST_F(CliTest, UnwritableOutputNamesTheWorkFolderTheUserGave) {
    fs::create_directories(dir / "work/CDATA/DEF.dat");  // a folder where the file belongs
    const Outcome o = cli("convert " + q(source) + " " + q(dir / "card") + " --type data --work " + q(dir / "work"));
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err.rfind("ファイルを作成できません: " + pathText(dir / "work/CDATA/DEF.dat"), 0), 0u) << o.err;
}

// On a terminal the bar on standard error shows its text: the comparison of the card, then
// the copy's bytes, ending on both counts equal; the log on standard output keeps the copy's
// time after its count line. (ConvertTheSample: nothing of it where standard error is no
// terminal.)
TEST_F(CliTest, TheBarOnATerminalShowsTheCopysBytes) {
    const std::string run = "'" + std::string(VESK_CLI_PATH) + "' convert " + q(source) + " " + q(dir / "card") +
                            " --type data --work " + q(dir / "work") + " >" + q(dir / "out");
    // script gives the command a terminal and keeps what it showed there.
    const std::string cmd = "script -qec \"" + run + "\" " + q(dir / "terminal") + " >/dev/null </dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "terminal");
    const std::string shown = slurp(dir / "terminal");
    EXPECT_NE(shown.find("] ファイルコピー中です。 カードの内容と比べています"), std::string::npos) << shown;
    std::uintmax_t treeBytes = 0;  // the work tree's files the copy takes
    for (const auto& [name, content] : test::snapshot(dir / "work"))
        if (fs::path(name).filename().string().rfind(".vesk", 0) != 0) treeBytes += content.size();
    const std::string bytes = megabytes(treeBytes, Rounding::Down) + " MB";
    EXPECT_NE(shown.find("] ファイルコピー中です。 0.0 MB / " + bytes), std::string::npos) << shown;
    EXPECT_NE(shown.find("] ファイルコピー中です。 " + bytes + " / " + bytes), std::string::npos) << shown;
    const std::string out = slurp(dir / "out");
    EXPECT_TRUE(std::regex_search(out, std::regex("\n書き込み [0-9]+ 個 [^\n]*\nカードへの書き込み [0-9]{2}:[0-9]{2}:[0-9]{2}\n")))
        << out;
}

} // namespace
} // namespace vesk
