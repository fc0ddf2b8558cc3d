// vesk-cli as a user runs it: exit status, log on standard output, messages on standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <vector>

#include "common/PathText.h"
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

} // namespace
} // namespace vesk
