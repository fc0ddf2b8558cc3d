// The work tree's folders and files, named by the data tree's descriptions, and the default
// work tree of a front end.
#include <gtest/gtest.h>

#include "cardformat/WorkTree.h"
#include "common/WorkTreeLocation.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

// Compares the paths a WorkTree derives from its root with paths joined by hand, then sets and
// clears the unfinished mark on disk, and lastly asks for the default tree before and after a
// marker file appears. The first test only compares paths; the other two work below a TempDir of
// their own. In those two the order of steps matters, since later expectations read the disk state
// that earlier steps left.
TEST(WorkTree, FoldersAndFilesBelowItsRoot) {
    const WorkTree tree(fs::path("work") / "DATA");
    const fs::path root = tree.root();
    const std::vector<std::pair<fs::path, fs::path>> cases = {
        {tree.cdata(), root / "CDATA"},
        {tree.mdata(), root / "MDATA"},
        {tree.pdata(3), root / "PDATA3"},
        {tree.pdata(12), root / "PDATA12"},
        {tree.dataFull(), root / "DataFull"},
        {tree.checkList(), root / "CheckList"},
        {tree.system(), root / "SYSTEM"},
        {tree.dateFile(), root / "CDATA" / "L_Date.dat"},
        {tree.dayTopFile(), root / "CDATA" / "L_DayTop.dat"},
        {tree.unfinishedMark(), root / ".vesk-unfinished"},
        {tree.file(kCheckFile, 2), root / "CheckList" / "Check2.dat"},
        {tree.file(kPaletteFile), root / "SYSTEM" / "Palette.pal"},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
    // Vectors compare in order, so a change in the sequence of folders fails here too.
    EXPECT_EQ(tree.convertedFolders(),
              (std::vector<fs::path>{root / "CDATA", root / "MDATA", root / "SYSTEM", root / "CheckList", root / "DataFull"}));
}

TEST(WorkTree, TheUnfinishedMarkIsSetAndRemoved) {
    test::TempDir dir;
    const WorkTree tree(dir / "DATA");
    EXPECT_FALSE(tree.lastConversionUnfinished());
    // The test makes no DATA folder first, so the mark has to work without one.
    tree.markConversionUnfinished();
    EXPECT_TRUE(fs::is_regular_file(dir / "DATA" / ".vesk-unfinished"));
    EXPECT_TRUE(tree.lastConversionUnfinished());
    tree.markConversionFinished();
    EXPECT_FALSE(tree.lastConversionUnfinished());
    EXPECT_FALSE(fs::exists(dir / "DATA" / ".vesk-unfinished"));
}

TEST(WorkTreeLocation, InstalledMeansTheMarkerBesideTheBinFolder) {
    test::TempDir prefix;
    fs::create_directories(prefix / "bin");
    EXPECT_EQ(installedMarker(prefix / "bin"), (prefix / "share" / "vesk" / "installed").lexically_normal());
    const fs::path notInstalled = defaultWorkTree(prefix / "bin").root();
    EXPECT_EQ(notInstalled, prefix / "bin" / "DATA");
    // An empty file is enough: the same call with the same bin folder must now give another root.
    test::spit(prefix / "share" / "vesk" / "installed", "");
    const fs::path installed = defaultWorkTree(prefix / "bin").root();
    EXPECT_NE(installed, prefix / "bin" / "DATA");
    EXPECT_EQ(installed.filename(), "DATA");
    EXPECT_EQ(installed.parent_path().filename(), "vesk");
}

} // namespace
} // namespace vesk
