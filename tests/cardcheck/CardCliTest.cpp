// vesk-cli check and preview as a user runs them: summary on standard output, one line per
// problem on standard error, exit 0 / 1 / 2, the card's lock respected.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "common/PathText.h"
#include "tests/cardcheck/CardFixture.h"

namespace vesk {
namespace {

using namespace test;

// gtest builds a new fixture for each test, so each one has its own card and work tree and may
// damage them. dir has to stay declared before card: members are initialized in that order, and
// card is converted into dir.
class CardCli : public ::testing::Test {
protected:
    TempDir dir;
    fs::path card = convertCard(dir.path(), sampleSource(dir.path()), "card", "both");
    CliOutcome cli(const std::string& args) { return runCli(dir.path(), args); }
};

TEST_F(CardCli, CheckPrintsTheSummaryAndExitsZeroOnASoundCard) {
    const CliOutcome o = cli("check " + quoted(card));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.err.empty()) << o.err;
    EXPECT_NE(o.out.find("日数: 3 (1日目 44 サークル、2日目 40 サークル、3日目 36 サークル)\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("カットページ 21 枚、地図 9 枚、ミニ地図 9 枚\n"), std::string::npos) << o.out;
    // Just the label is compared, as the free space differs from one machine to the next.
    EXPECT_NE(o.out.find("空き容量 "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("問題はありません\n"), std::string::npos) << o.out;
}

TEST_F(CardCli, CheckNamesEachProblemAndExitsOne) {
    // One file missing, one too long by a byte (63 instead of 62) and one temporary file: the
    // first two are problems and the third a warning, which gives the totals 2 and 1 expected at
    // the end.
    fs::remove(card / "CDATA/L_BlkTop2.dat");
    spit(card / "CDATA/DEF.dat", slurp(card / "CDATA/DEF.dat") + "x");
    spit(card / "MDATA/.vesk-tmp-MAP1E123.gdc.1", "left over");
    const CliOutcome o = cli("check " + quoted(card));
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("ファイルが見つかりません: " + pathText(card / "CDATA/L_BlkTop2.dat") + "\n"), std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("ファイルが長すぎます (62 バイトのはずが 63 バイトあります): " + pathText(card / "CDATA/DEF.dat")),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("警告: 中断された作業の一時ファイルが残っています: " +
                         pathText(card / "MDATA/.vesk-tmp-MAP1E123.gdc.1")),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.out.find("問題 2 件、警告 1 件\n"), std::string::npos) << o.out;

    // The files put back from the work tree: the temporary file alone leaves the exit status 0.
    for (const char* file : {"CDATA/L_BlkTop2.dat", "CDATA/DEF.dat"})
        fs::copy_file(dir / "work" / file, card / file, fs::copy_options::overwrite_existing);
    // The temporary file is still on the card, so the warning remains while the status goes from 1
    // to 0.
    const CliOutcome warned = cli("check " + quoted(card));
    EXPECT_EQ(warned.status, 0) << warned.err;
    EXPECT_NE(warned.out.find("問題はありません、警告 1 件\n"), std::string::npos) << warned.out;
}

TEST_F(CardCli, CheckReportsTheMarkOfAnUnfinishedCopy) {
    spit(card / ".vesk-incomplete", "");
    const CliOutcome o = cli("check " + quoted(card));
    EXPECT_EQ(o.status, 1);
    // Compares all of standard error, so a second line about the mark, or about anything else,
    // would fail the test.
    EXPECT_EQ(o.err, "前回のカードへの書き込みが最後まで終わっていません。もう一度データ変換を行ってください。: " +
                         pathText(card / ".vesk-incomplete") + "\n");
    EXPECT_NE(o.out.find("問題 1 件、警告 0 件\n"), std::string::npos) << o.out;
}

TEST_F(CardCli, CheckToldTheWorkTreeTellsACutPageTheCatalogLacks) {
    const fs::path work = dir / "work";
    fs::remove(card / "PDATA2/0043.gdc");
    const std::string missing = pathText(card / "PDATA2/0043.gdc");
    // On its own, or with a work tree that holds the page: a page the copy did not write.
    for (const std::string args : {"check " + quoted(card), "check " + quoted(card) + " --work " + quoted(work)}) {
        const CliOutcome o = cli(args);
        EXPECT_EQ(o.status, 1) << args;
        EXPECT_EQ(o.err, "カットページがありません (L_Page2.dat に載っています): " + missing + "\n") << args;
    }
    // The work tree lacks it too: a page the catalog has no picture of.
    fs::remove(work / "PDATA2/0043.gdc");
    const CliOutcome lacking = cli("check " + quoted(card) + " --work " + quoted(work));
    // The card is the same as in the loop above; the work tree alone has changed, and that turns
    // the problem into a warning and the status from 1 to 0.
    EXPECT_EQ(lacking.status, 0) << lacking.err;
    EXPECT_EQ(lacking.err, "警告: カットページがありません (L_Page2.dat に載っていますが、作業フォルダにもありません): " +
                               missing + "\n");
    EXPECT_NE(lacking.out.find("問題はありません、警告 1 件\n"), std::string::npos) << lacking.out;

    // A work tree that is not there, or of another catalog, is refused.
    const CliOutcome nowhere = cli("check " + quoted(card) + " --work " + quoted(dir / "nowhere"));
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.err, "フォルダが見つかりません: " + pathText(dir / "nowhere") + "\n");
    // A catalog without day 3 gives a work tree that does not match the card. The message names
    // the card, not the work tree.
    TempDir other;
    convertCard(other.path(), sampleSource(other.path(), "3"), "card", "data");
    const CliOutcome another = cli("check " + quoted(card) + " --work " + quoted(other / "work"));
    EXPECT_EQ(another.status, 1);
    EXPECT_EQ(another.err, "カードのデータが変換済みデータと一致しません。このカードに変換したカタログで作業してください: " +
                               pathText(card) + "\n");
}

TEST_F(CardCli, ACardThatARunIsWritingIsNotRead) {
    // The file has to exist first, since the open below does not create it.
    spit(card / ".vesk-lock", "");
    const int fd = ::open((card / ".vesk-lock").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The exclusive hold stands for a run that is writing. LOCK_NB makes the call fail at once,
    // where it would otherwise wait for another holder. The hold lasts until it is changed or fd
    // is closed, so it covers both commands.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    for (const std::string args : {"check " + quoted(card), "preview " + quoted(card) + " " + quoted(dir / "pv")}) {
        const CliOutcome o = cli(args);
        EXPECT_EQ(o.status, 1) << args;
        EXPECT_EQ(o.err, "別の作業がこのフォルダを使用中です: " + pathText(card) + "\n") << args;
    }
    // The refusal has to come before the output folder is made.
    EXPECT_FALSE(fs::exists(dir / "pv"));
    // Another reader's shared hold does not keep the check out.
    ASSERT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
    EXPECT_EQ(cli("check " + quoted(card)).status, 0);
    ::close(fd);
}

TEST_F(CardCli, PreviewWritesThePngsAndExitsOneWhenOneIsSkipped) {
    CliOutcome o = cli("preview " + quoted(card) + " " + quoted(dir / "pv") + " --what maps");
    EXPECT_EQ(o.status, 0) << o.err;
    // 18 is the 9 maps and 9 mini maps of the sample.
    EXPECT_EQ(o.out, "PNG 18 個を書き出しました: " + pathText(dir / "pv") + "\n");
    EXPECT_TRUE(fs::exists(dir / "pv/MDATA/MAP1E123.png"));
    EXPECT_TRUE(fs::exists(dir / "pv/MDATA/MAP1E123mini.png"));

    // A single byte is no picture. The preview has to name this page and exit with 1, yet still
    // write the others, both the next page in the same folder and those of another day.
    spit(card / "PDATA2/0044.gdc", "\x07");
    o = cli("preview " + quoted(card) + " " + quoted(dir / "all"));
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(pathText(card / "PDATA2/0044.gdc")), std::string::npos) << o.err;
    EXPECT_TRUE(fs::exists(dir / "all/PDATA2/0045.png"));
    EXPECT_TRUE(fs::exists(dir / "all/PDATA1/0002.png"));
}

TEST_F(CardCli, WrongUsageExitsTwoAndAMissingCardOne) {
    // The cases are a missing or surplus argument, an option that belongs to the other command
    // (--what with check), a value outside cuts, maps and all, and an option that neither command
    // has. Status 2 sets them apart from a well-formed command that fails, which gives 1.
    for (const std::string args : {"check", "check a b", "check a --what cuts", "preview a", "preview a b --what pages",
                                   "preview a b --colour 1"}) {
        const CliOutcome o = cli(args);
        EXPECT_EQ(o.status, 2) << args;
        EXPECT_NE(o.err.find("usage:"), std::string::npos) << args;
    }
    const CliOutcome help = cli("--help");
    // The usage lines are compared with their spacing, so a new option or a realigned column has
    // to be changed here too.
    EXPECT_NE(help.out.find("vesk-cli check   VESK_DS [--work DIR]\n"), std::string::npos);
    EXPECT_NE(help.out.find("vesk-cli preview VESK_DS OUTDIR [--what cuts|maps|all]\n"), std::string::npos);

    const CliOutcome missing = cli("check " + quoted(dir / "nowhere"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "フォルダが見つかりません: " + pathText(dir / "nowhere") + "\n");
    // Given the folder that holds the card, the command does not go on with the card inside it; it
    // exits with 1, and the message names the folder to give instead.
    const CliOutcome parent = cli("check " + quoted(card.parent_path()));
    EXPECT_EQ(parent.status, 1);
    EXPECT_EQ(parent.err, "VESK_DS フォルダを指定してください: " + pathText(card) + "\n");
}

} // namespace
} // namespace vesk
