// vesk-cli import and export from a terminal: exit status, messages on standard error,
// and the files written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "cardformat/CheckFiles.h"
#include "tests/checklist/ChecklistFixtures.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using test::slurp;

// Runs the built vesk-cli binary through the shell against a small two-day card and a matching
// work tree, both made afresh in a temporary folder for each test. A run's two streams go to files
// there and come back as strings, so an earlier result stays intact when a later run overwrites
// those files. The tests then read the CSV, check and memo files from disk and compare them with
// slots worked out from the fixture, so changing a fixture number means changing the expectations
// too.
struct Result {
    int status;
    std::string out, err;
};

// Paths sit between single quotes so that spaces survive the shell; a path that itself holds a
// single quote would end the quoting early.
Result cli(const test::TempDir& tmp, const std::string& args) {
    const fs::path out = tmp / "stdout.txt", err = tmp / "stderr.txt";
    const std::string command = std::string("'") + VESK_CLI + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    // std::system returns a wait status, not the exit code. A run ended by a signal is reported as
    // -1, which no real exit code (0 to 255) can equal.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

class CliCheckList : public ::testing::Test {
protected:
    // Circle serials run on across the days: day 1 holds 0 to 2, and day 2 starts at 3 and holds 3
    // and 4. The work tree and the card get the same day table.
    CliCheckList() {
        test::writeDateFile(work(), {1, 41});
        test::writeDayTopFile(work(), {{0, 3}, {3, 2}});
        test::writeDayTopFile(card(), {{0, 3}, {3, 2}});
        test::writeDefFile(card(), 78);
        test::writeFullText(card(), 1, 0, {test::circleRow(1, 0, 1), test::circleRow(1, 1, 2), test::circleRow(1, 2, 3)});
        test::writeFullText(card(), 2, 3, {test::circleRow(2, 0, 41), test::circleRow(2, 1, 42)});
        // A slot is circle, flags, colour. Circle 2 has colour 0, so its colour after a round trip
        // depends on the export's default. The purchase belongs to the day's row 2, and its 50
        // comes back in the memo as 500円, so prices are in tens of yen.
        test::writeHandheldDay(card(), 1, {3, {{1, 8, 2}, {2, 0, 0}}, {{2, test::purchases({{1, 1, 50}})}}});
        test::writeHandheldDay(card(), 2, {2, {{4, 0, 7}}, {}});
    }
    fs::path work() const { return tmp / "work" / "DATA"; }
    fs::path card() const { return tmp / "card" / "VESK_DS"; }
    test::TempDir tmp;
};

TEST_F(CliCheckList, ExportThenImport) {
    // Neither "new" nor "new/out" exists yet, so the export has to create both levels.
    Result r = cli(tmp, "export " + q(card()) + " " + q(tmp / "new" / "out") + " --colour 3");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string csv = slurp(tmp / "new" / "out" / "VESK_DS_Check.csv");
    // The 78 in the heading comes from the DEF.dat the fixture wrote to the card.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "CATAROM,100,ComicMarket78,Windows");

    r = cli(tmp, "import " + q(tmp / "new" / "out" / "VESK_DS_Check.csv") + " " + q(tmp / "dest") + " --work " + q(work()));
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path back = tmp / "dest" / "CheckList";
    // Circle 1 keeps its colour 2, while circle 2 had colour 0 and takes the 3 given by --colour.
    // Flags 8 and 0 both come back as 1.
    EXPECT_EQ(readCheckFile(slurp(back / "Check1.dat"), "Check1.dat"), (std::vector<CheckSlot>{{1, 1, 2}, {2, 1, 3}}));
    EXPECT_EQ(readCheckFile(slurp(back / "Check2.dat"), "Check2.dat"), (std::vector<CheckSlot>{{4, 1, 7}}));
    EXPECT_EQ(readMemoFile(slurp(back / "C_Memo1.dat"), "C_Memo1.dat")[2], test::sjis("新刊:500円×1＝500円 合計：500円 "));
}

TEST_F(CliCheckList, RefusalsAndFailuresExitWithOne) {
    struct Case { const char* what; std::string csv; std::string message; };
    // One line past the limit of 1000. All of them name the same circle, so repeated lines count
    // towards the limit too.
    std::string many = "CATAROM\r\n";
    for (int i = 0; i < 1001; ++i) many += test::csvCircleLine("1", "1", "1") + "\r\n";
    const Case cases[] = {
        {"not Ver.1", "catarom,100\r\n", "保存形式がVer.1ではないと思われます。"},
        {"more than 1000", many, "一日あたりの最大チェック数(1000件)を超えています。"},
        {"not a number", "CATAROM\r\n" + test::csvCircleLine("one", "1", "1") + "\r\n", "'one' は整数ではありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::spit(tmp / "list.csv", c.csv);
        const Result r = cli(tmp, "import " + q(tmp / "list.csv") + " " + q(tmp / "dest") + " --work " + q(work()));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Day 1 is still complete, so this also shows that a failure on day 2 leaves no partial CSV.
    fs::remove(card() / "CheckList" / "D_Buy2.dat");
    const Result r = cli(tmp, "export " + q(card()) + " " + q(tmp / "out"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("D_Buy2.dat"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(tmp / "out" / "VESK_DS_Check.csv"));
    // The card still lacks D_Buy2.dat, yet the status is 2 and not 1: the colour outside the range
    // is refused as a usage error first.
    EXPECT_EQ(cli(tmp, "export " + q(card()) + " " + q(tmp / "out") + " --colour 10").status, 2);
}

// An earlier CSV is replaced without a question, and the replace is named on standard output;
// a first export names nothing.
TEST_F(CliCheckList, ExportSaysWhatItReplaced) {
    const fs::path out = tmp / "out";
    const fs::path csv = out / "VESK_DS_Check.csv";
    const std::string line = "置き換えました: " + csv.string();
    Result r = cli(tmp, "export " + q(card()) + " " + q(out));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("置き換えました"), std::string::npos) << r.out;
    // Kept to compare with the second export, which must give the same bytes with nothing left of
    // the text put in between.
    const std::string first = slurp(csv);

    test::spit(csv, "an earlier export\r\n");
    r = cli(tmp, "export " + q(card()) + " " + q(out));
    ASSERT_EQ(r.status, 0) << r.err;
    // The newline in the search makes sure that the path ends the line.
    EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("置き換えました"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(csv), first);

    // A failed export replaced nothing and says so nowhere.
    test::spit(csv, "an earlier export\r\n");
    fs::remove(card() / "CheckList" / "D_Buy2.dat");
    r = cli(tmp, "export " + q(card()) + " " + q(out));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find("置き換えました"), std::string::npos) << r.out;
    EXPECT_EQ(slurp(csv), "an earlier export\r\n");
}

// An import onto the handheld's checks keeps them in a backup folder and says where.
TEST_F(CliCheckList, ImportOverTheHandheldsChecksNamesItsBackup) {
    // With the same DEF.dat as the card, the work tree is accepted as the card's own conversion;
    // the fixture alone leaves it out, and the import is then refused.
    test::writeDefFile(work(), 78);
    test::writeDayTopFile(work(), {{0, 3}, {3, 2}});
    const fs::path list = card() / "CheckList";
    // Read before the import, which replaces this file in place.
    const std::string before = slurp(list / "Check1.dat");
    test::spit(tmp / "list.csv", "CATAROM\r\n" + test::csvCircleLine("0", "5", "1") + "\r\n");
    const Result r = cli(tmp, "import " + q(tmp / "list.csv") + " " + q(card()) + " --work " + q(work()));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string prefix = "カードのチェックデータを退避しました: ";
    const std::size_t at = r.out.find(prefix);
    ASSERT_NE(at, std::string::npos) << r.out;
    // Takes the text from the end of the prefix up to the end of that line, which is the backup
    // folder's path.
    const std::string folder = r.out.substr(at + prefix.size(), r.out.find('\n', at) - at - prefix.size());
    EXPECT_EQ(fs::path(folder).parent_path(), list) << folder;
    EXPECT_EQ(slurp(fs::path(folder) / "Check1.dat"), before);
    // The handheld's checks of circles 1 and 2 are gone: the import replaces the day's list and
    // does not merge into it. The CSV line's first two values are the serial 0 and the colour 5.
    EXPECT_EQ(readCheckFile(slurp(list / "Check1.dat"), "Check1.dat"), (std::vector<CheckSlot>{{0, 1, 5}}));
}

// The card's root picked instead of its VESK_DS: refused from a terminal, nothing written.
TEST_F(CliCheckList, ACardRootIsRefused) {
    test::spit(tmp / "list.csv", "CATAROM\r\n" + test::csvCircleLine("1", "1", "1") + "\r\n");
    const fs::path root = tmp / "card";
    const Result r = cli(tmp, "import " + q(tmp / "list.csv") + " " + q(root) + " --work " + q(work()));
    EXPECT_EQ(r.status, 1);
    // The message must name the VESK_DS folder below the chosen root, so the user can see which
    // path to give instead.
    EXPECT_NE(r.err.find("取り込み先はカードの VESK_DS フォルダではありません。" + (root / "VESK_DS").string() +
                         " を指定してください"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(root / "CheckList"));
    // Its VESK_DS holds a DEF.dat the work tree lacks: a card of another conversion.
    const Result card = cli(tmp, "import " + q(tmp / "list.csv") + " " + q(root / "VESK_DS") + " --work " + q(work()));
    EXPECT_EQ(card.status, 1);
    EXPECT_NE(card.err.find("カードのデータが変換済みデータと一致しません。"), std::string::npos) << card.err;
}

} // namespace
} // namespace vesk
