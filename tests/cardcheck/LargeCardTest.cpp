// The large benchmark catalog (4 days of 12000 circles, with cut pages and hall maps made
// by the benchmark's generators) converted by vesk-cli: its card passes the check. Slow:
// labelled "slow".
#include <gtest/gtest.h>

#include <cstdlib>

#include "cardcheck/CardCheck.h"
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
    const CheckReport r = checkCard(DiskCard(card));
    std::string findings;
    for (const CheckFinding& f : r.findings) findings += f.file + ": " + f.what + "\n";
    EXPECT_TRUE(r.sound()) << findings;
    EXPECT_EQ(r.warnings(), 0) << findings;
    ASSERT_EQ(r.summary.days.size(), 4u);
    for (const CheckedDay& d : r.summary.days) EXPECT_GT(d.circles, 10000) << "day " << d.day;
    if (pictures) {
        EXPECT_EQ(r.summary.cutPages, 40);
        EXPECT_EQ(r.summary.maps, 9);
    }
    const CliOutcome o = runCli(dir.path(), "check " + quoted(card));
    EXPECT_EQ(o.status, 0) << o.err;
}

} // namespace
} // namespace vesk
