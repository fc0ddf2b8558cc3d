// The disk both sides give: the same answers from the system's files and from memory, so
// that a job run in memory (the fuzzers) does what it does on a card.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "common/AtomicFiles.h"
#include "common/Disk.h"
#include "common/StopToken.h"
#include "common/TreeCopy.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::TempDir;

// One side of the disk with a folder of its own to work in.
struct Side {
    const char* name;
    std::unique_ptr<Disk> (*make)();
};

class DiskSides : public ::testing::TestWithParam<Side> {
protected:
    void SetUp() override {
        disk = GetParam().make();
        ASSERT_TRUE(disk->makeFolders(root));
    }
    std::string bytes(const fs::path& p) { return readFile(*disk, p); }
    TempDir tmp;
    fs::path root = tmp / "root";
    std::unique_ptr<Disk> disk;
};

TEST_P(DiskSides, SavesReplaceWholeFilesAndLeaveNoTemporaryFile) {
    saveAtomic(*disk, root / "a.dat", "first");
    saveAtomic(*disk, root / "a.dat", "second, longer");
    {
        ReplacingFile dropped(*disk, root / "a.dat");
        dropped.write("never committed");
    }
    EXPECT_EQ(bytes(root / "a.dat"), "second, longer");
    EXPECT_EQ(namesOn(*disk, root), std::vector<std::string>{"a.dat"});
    EXPECT_TRUE(isFileOn(*disk, root / "a.dat"));
    EXPECT_FALSE(isFolderOn(*disk, root / "a.dat"));
    EXPECT_TRUE(isFolderOn(*disk, root));
}

TEST_P(DiskSides, FailuresComeBackAsTheSystemsNumbers) {
    saveAtomic(*disk, root / "a.dat", "x");
    ASSERT_TRUE(disk->makeFolders(root / "sub"));
    const struct {
        const char* name;
        fs::path path;
        platform::OpenFor use;
        int err;
    } cases[] = {
        {"new file that exists", root / "a.dat", platform::OpenFor::NewFile, EEXIST},
        {"new file in no folder", root / "none" / "b.dat", platform::OpenFor::NewFile, ENOENT},
        {"missing file", root / "b.dat", platform::OpenFor::Reading, ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int err = 0;
        EXPECT_EQ(disk->open(c.path, c.use, err), platform::kNoFile);
        EXPECT_EQ(err, c.err);
    }
    EXPECT_THROW(readFile(*disk, root / "b.dat"), FileNotFoundError);
    EXPECT_THROW(saveAtomic(*disk, root / "none" / "b.dat", "x"), FileIoError);
    int err = 0;
    EXPECT_FALSE(disk->rename(root / "b.dat", root / "c.dat", err));
    EXPECT_EQ(err, ENOENT);
    platform::FileFacts facts;
    EXPECT_FALSE(disk->facts(root / "b.dat", facts, err));
    EXPECT_EQ(err, ENOENT);
    // A folder that holds anything stays; an empty one goes.
    saveAtomic(*disk, root / "sub" / "c.dat", "x");
    EXPECT_FALSE(disk->remove(root / "sub"));
    EXPECT_TRUE(disk->remove(root / "sub" / "c.dat"));
    EXPECT_TRUE(disk->remove(root / "sub"));
    EXPECT_FALSE(isFolderOn(*disk, root / "sub"));
}

TEST_P(DiskSides, ListsNamesSortedOneLevelDeep) {
    for (const char* name : {"b.dat", "C.dat", "sub/deeper.dat", "a.dat"}) {
        ASSERT_TRUE(disk->makeFolders((root / name).parent_path()));
        saveAtomic(*disk, root / name, name);
    }
    EXPECT_EQ(namesOn(*disk, root), (std::vector<std::string>{"C.dat", "a.dat", "b.dat", "sub"}));
    EXPECT_EQ(namesOn(*disk, root / "sub"), std::vector<std::string>{"deeper.dat"});
    EXPECT_TRUE(namesOn(*disk, root / "none").empty());
    platform::FileFacts facts;
    int err = 0;
    ASSERT_TRUE(disk->facts(root / "sub" / "deeper.dat", facts, err));
    EXPECT_TRUE(facts.regular);
    EXPECT_EQ(facts.size, 14u);
}

// The tree copy with its sync and read-back, the same on both sides: a second plan finds
// nothing to write, and temporary files left by a stopped run are removed.
TEST_P(DiskSides, TheTreeCopyWritesOnlyWhatDiffers) {
    for (const char* name : {"CDATA/DEF.dat", "CDATA/L_Genre.dat", "SYSTEM/Config.dat"}) {
        ASSERT_TRUE(disk->makeFolders((root / "work" / name).parent_path()));
        saveAtomic(*disk, root / "work" / name, std::string("bytes of ") + name);
    }
    ASSERT_TRUE(disk->makeFolders(root / "card"));  // as the deployment copy makes it before its space check
    const CopyPlan first = planTreeCopy(*disk, root / "work", root / "card");
    EXPECT_EQ(first.toWrite(), 3u);
    NullStatus status;
    checkFreeSpace(*disk, first, "card", status);
    writePlan(*disk, first);
    readBack(*disk, first);
    EXPECT_EQ(bytes(root / "card" / "CDATA" / "L_Genre.dat"), "bytes of CDATA/L_Genre.dat");
    EXPECT_EQ(planTreeCopy(*disk, root / "work", root / "card").toWrite(), 0u);

    saveAtomic(*disk, root / "card" / "CDATA" / "DEF.dat", "changed on the card");
    const CopyPlan second = planTreeCopy(*disk, root / "work", root / "card");
    ASSERT_EQ(second.toWrite(), 1u);
    writePlan(*disk, second);
    EXPECT_EQ(bytes(root / "card" / "CDATA" / "DEF.dat"), "bytes of CDATA/DEF.dat");

    saveAtomic(*disk, root / "card" / "SYSTEM" / (std::string(kTempPrefix) + "Config.dat-1-2-3"), "left");
    EXPECT_EQ(removeTempFilesBelow(*disk, root / "card").size(), 1u);
    EXPECT_EQ(namesOn(*disk, root / "card" / "SYSTEM"), std::vector<std::string>{"Config.dat"});
}

// A run's disk stops at the next file boundary of the copy, from any thread.
TEST_P(DiskSides, AStoppingDiskStopsTheCopyBeforeItsNextFile) {
    saveAtomic(*disk, root / "a.dat", "a");
    StopToken stop;
    StoppingDisk stopping(*disk, stop);
    const CopyPlan plan = planTreeCopy(stopping, root, tmp / "elsewhere");
    stop.request(StopReason::StopButton);
    EXPECT_THROW(planTreeCopy(stopping, root, tmp / "elsewhere"), StoppedError);
    EXPECT_THROW(writePlan(stopping, plan), StoppedError);
    EXPECT_FALSE(isFileOn(*disk, tmp / "elsewhere" / "a.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Both, DiskSides,
    ::testing::Values(Side{"Real", [] { return std::unique_ptr<Disk>(new RealDisk); }},
                      Side{"Memory", [] { return std::unique_ptr<Disk>(new MemoryDisk); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What only the memory side has: files put and read by the test, a free space it is told.
TEST(MemoryDisk, HoldsWhatIsPutAndReportsTheSpaceItIsGiven) {
    MemoryDisk disk;
    disk.put("/card/VESK_DS/CDATA/DEF.dat", "def");
    disk.put("/card/VESK_DS/SYSTEM/Config.dat", "config");
    EXPECT_TRUE(disk.holds("/card/VESK_DS/CDATA/DEF.dat"));
    EXPECT_EQ(disk.bytesOf("/card/VESK_DS/SYSTEM/Config.dat"), "config");
    EXPECT_EQ(disk.filesBelow("/card/VESK_DS"),
              (std::map<std::string, std::string>{{"CDATA/DEF.dat", "def"}, {"SYSTEM/Config.dat", "config"}}));
    disk.space = FreeSpace{100, 512, true};
    EXPECT_EQ(freeSpaceOf(disk, "/card").known(), 100u);
    disk.clear();
    EXPECT_FALSE(disk.holds("/card/VESK_DS/CDATA/DEF.dat"));
    EXPECT_FALSE(isFolderOn(disk, "/card"));
}

} // namespace
} // namespace vesk
