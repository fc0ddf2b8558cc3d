// The large benchmark catalog (4 days of 12000 circles, with cut pages and hall maps made
// by the benchmark's generators, 40 of them) converted by vesk-cli: its card passes the
// check told the work tree, the pages without their PNG as warnings. Slow: labelled "slow".
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "cardcheck/CardCheck.h"
#include "cardformat/DataTreeNames.h"
#include "cardformat/ReadBack.h"
#include "tests/cardcheck/CardFixture.h"

namespace vesk {
namespace {

using namespace test;

TEST(LargeCard, TheBenchmarkCatalogsCardPasses) {
    TempDir dir;
    const fs::path source = dir / "source";
    const fs::path tools = sourceDir() / "tools";
    std::string cmd = "python3 " + quoted(tools / "gen_large_catalog.py") + " " + quoted(source) + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Pictures need Pillow; without it the card is checked as a data card.
    bool pictures = std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0;
    if (pictures) {
        cmd = "/usr/bin/python3 " + quoted(tools / "gen_large_pictures.py") + " " + quoted(source) + " --pages 40 >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    const fs::path card = convertCard(dir.path(), source, "card", pictures ? "both" : "data");
    // The generated pictures are the first 40 pages only: the pages the day's page indexes
    // list beyond them are pages of a catalog without their PNG, in the work tree as on the
    // card.
    std::set<std::string> withoutPicture;
    for (int day = 1; pictures && day <= 4; ++day)
        for (const uint16_t page : readPageNumbers(realDisk(), dir / "work" / kPageIndexFile.path(day)))
            if (!fs::exists(dir / "work" / kCutPageFile.path(day, page))) withoutPicture.insert(kCutPageFile.path(day, page));
    // Told the work tree, as the run's own check is, the card is sound: those pages are its
    // only findings, as warnings.
    const DiskCard workTree(dir / "work");
    CheckOptions options;
    options.workTree = &workTree;
    const CheckReport r = checkCard(DiskCard(card), options);
    std::string findings;
    std::set<std::string> warned;
    for (const CheckFinding& f : r.findings) {
        findings += f.file + ": " + f.what + "\n";
        if (!f.problem && f.what.find("作業フォルダにもありません") != std::string::npos) warned.insert(f.file);
    }
    EXPECT_TRUE(r.sound()) << findings;
    EXPECT_EQ(static_cast<std::size_t>(r.warnings()), withoutPicture.size()) << findings;
    EXPECT_EQ(warned, withoutPicture);
    ASSERT_EQ(r.summary.days.size(), 4u);
    for (const CheckedDay& d : r.summary.days) EXPECT_GT(d.circles, 10000) << "day " << d.day;
    if (pictures) {
        EXPECT_GT(withoutPicture.size(), 0u);
        EXPECT_EQ(r.summary.cutPages, 40);
        EXPECT_EQ(r.summary.maps, 9);
    }
    const CliOutcome o = runCli(dir.path(), "check " + quoted(card) + " --work " + quoted(dir / "work"));
    EXPECT_EQ(o.status, 0) << o.err;
    // On its own the check cannot tell them from pages the copy lost: problems.
    const CheckReport alone = checkCard(DiskCard(card));
    EXPECT_EQ(static_cast<std::size_t>(alone.problems()), withoutPicture.size());
    EXPECT_EQ(alone.warnings(), 0);
}

} // namespace
} // namespace vesk
