// Backing up the card's check, memo and purchase files before the copy replaces them;
// removing the card's stale files; the card's mark of an unfinished copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "catalog/DeploymentCopy.h"
#include "common/Disk.h"
#include "common/StopToken.h"
#include "common/TreeCopy.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::hexBytes;
using test::slurp;
using test::spit;

// A sink that runs `check` when the copy logs its backup: the card as the backup left it,
// before the copy writes the new files.
struct AtBackup : NullStatus {
    std::function<void()> check;
    void log(const std::string& line) override {
        if (line.rfind("カードのチェックデータを退避しました", 0) == 0 && check) check();
    }
};

// A pictures-only copy: the card's check files are not among the parts it converts, so
// only the backup rule moves them.
constexpr ConversionType kPictures = ConversionType::PicturesOnly;

TEST(DeploymentCopy, BackupMovesTheThreeFilesOfEachDayThatHoldsSomething) {
    test::TempDir dir;
    const fs::path work = dir / "DATA";
    const fs::path card = dir / "VESK_DS";
    for (const char* n : {"Check1.dat", "C_Memo1.dat", "D_Buy1.dat", "Check2.dat", "C_Memo2.dat", "D_Buy2.dat",
                          "Check3.dat"})
        spit(work / "CheckList" / n, "new");
    spit(card / "CheckList/Check1.dat", hexBytes("00 00"));
    spit(card / "CheckList/C_Memo1.dat", hexBytes("00 00"));
    spit(card / "CheckList/D_Buy1.dat", hexBytes("02 00 00 00 00 00 01 01 05 00"));  // one purchase
    spit(card / "CheckList/Check2.dat", hexBytes("00 00 FF FF 00 FF"));
    spit(card / "CheckList/C_Memo2.dat", hexBytes("01 00 00 00"));
    spit(card / "CheckList/Check4.dat", hexBytes("01 00 05 00 01 03"));  // the copy does not replace it

    AtBackup status;
    int backups = 0;
    status.check = [&] {
        ++backups;
        for (const char* n : {"Check1.dat", "C_Memo1.dat", "D_Buy1.dat"}) EXPECT_FALSE(fs::exists(card / "CheckList" / n)) << n;
        EXPECT_TRUE(fs::exists(card / "CheckList/Check2.dat"));
        EXPECT_TRUE(fs::exists(card / "CheckList/Check4.dat"));
    };
    EXPECT_FALSE(CopyWorkTree(realDisk(), WorkTree(work), dir / "no-card", kPictures, "20250815-101500", status));
    const auto backup = CopyWorkTree(realDisk(), WorkTree(work), card, kPictures, "20250815-101500", status);
    ASSERT_TRUE(backup);
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(*backup, card / "CheckList/Backup-20250815-101500");
    for (const char* n : {"Check1.dat", "C_Memo1.dat", "D_Buy1.dat"}) EXPECT_TRUE(fs::exists(*backup / n)) << n;
    EXPECT_EQ(slurp(*backup / "D_Buy1.dat"), hexBytes("02 00 00 00 00 00 01 01 05 00"));

    // A second backup within the same second does not mix with the first.
    spit(card / "CheckList/Check1.dat", hexBytes("01 00"));
    status.check = nullptr;
    const auto second = CopyWorkTree(realDisk(), WorkTree(work), card, kPictures, "20250815-101500", status);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *backup);
    EXPECT_EQ(slurp(*second / "Check1.dat"), hexBytes("01 00"));
    EXPECT_FALSE(CopyWorkTree(realDisk(), WorkTree(work), card, kPictures, "20250815-101501", status));
}

TEST(DeploymentCopy, StaleFilesOfTheConvertedPartsGoFromTheCard) {
    test::TempDir dir;
    const fs::path work = dir / "DATA";
    const fs::path card = dir / "VESK_DS";
    for (const char* n : {"CDATA/DEF.dat", "CDATA/C_List1.dat", "CheckList/Check1.dat", "PDATA1/0002.gdc"})
        spit(work / n, "new");
    const struct {
        const char* name;
        std::string bytes;
        bool stays;        // on the card after a data-only copy
        bool backedUp;     // moved into the backup
    } cases[] = {
        {"CDATA/C_List2.dat", "old day 2", false, false},
        {"CDATA/M2Map0.dat", "old map list", false, false},
        {"DataFull/D_Full2.dat", "old text", false, false},
        {"CheckList/Check2.dat", hexBytes("00 00 FF FF 00 FF"), false, false},  // held nothing
        {"CheckList/C_Memo2.dat", hexBytes("01 00 00 00"), false, false},
        {"CheckList/Check3.dat", hexBytes("00 00"), false, true},              // its day's purchase
        {"CheckList/D_Buy3.dat", hexBytes("01 00 01 01 05 00"), false, true},
        {"PDATA2/0041.gdc", "picture", true, false},                             // not the data part
        {"SYSTEM/vesk_chk.col", std::string(54, 'c'), true, false},
        {"CDATA/readme.txt", "not a conversion's name", true, false},
        {"CheckList/Backup-20250101-000000/Check1.dat", hexBytes("01 00"), true, false},
    };
    for (const auto& c : cases) spit(card / c.name, c.bytes);
    test::RecordingStatus status;
    const auto backup = CopyWorkTree(realDisk(), WorkTree(work), card, ConversionType::DataOnly, "20250815-101500", status);
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(card / c.name), c.stays) << c.name;
        if (c.backedUp) {
            ASSERT_TRUE(backup);
            EXPECT_EQ(slurp(*backup / fs::path(c.name).filename()), c.bytes) << c.name;
        }
    }
    EXPECT_FALSE(fs::exists(card / "DataFull"));  // emptied by the removal
    EXPECT_EQ(slurp(card / "CDATA/C_List1.dat"), "new");
    const std::size_t removed = 5, bytes = 9 + 12 + 8 + 6 + 4;
    ASSERT_FALSE(status.logLines.empty());
    EXPECT_EQ(status.logLines.back(), "書き込み 4 個 (0.0 MB)、変更なし 0 個、削除 " + std::to_string(removed) +
                                          " 個 (" + megabytes(bytes) + " MB)");
}

TEST(DeploymentCopy, FreedBytesCountInTheSpacePlan) {
    test::TempDir dir;
    const fs::path work = dir / "DATA";
    const fs::path card = dir / "VESK_DS";
    spit(work / "CDATA/C_List1.dat", std::string(4096, 'n'));
    spit(card / "CDATA/C_List2.dat", std::string(8192, 'o'));
    // Room for the new file only once the stale one is gone.
    {
        test::FaultyDisk room;
        room.space = FreeSpace{4096, 4096};
        test::RecordingStatus status;
        EXPECT_NO_THROW(CopyWorkTree(room, WorkTree(work), card, ConversionType::Both, "20250815-101500", status));
    }
    EXPECT_FALSE(fs::exists(card / "CDATA/C_List2.dat"));
    EXPECT_TRUE(fs::exists(card / "CDATA/C_List1.dat"));
}

// A sink that notes whether the card's mark of an unfinished copy is there when the copy
// logs its backup (before it removes and writes) and when it starts writing.
struct MarkWatch : NullStatus {
    fs::path mark;
    std::vector<bool> seen;
    void log(const std::string& line) override {
        if (line.rfind("カードのチェックデータを退避しました", 0) == 0) seen.push_back(fs::exists(mark));
    }
    void progressRange(int, int) override { seen.push_back(fs::exists(mark)); }
};

TEST(DeploymentCopy, TheCardIsMarkedUnfinishedBeforeTheCopyChangesIt) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, std::string>> card;  // besides the work tree's files, as they are there
        bool sameAsWork;  // the card holds the work tree's files already
        bool marked;
    } cases[] = {
        {"files to write", {}, false, true},
        {"a stale file to remove", {{"CDATA/C_List2.dat", "old day 2"}}, true, true},
        {"check files to move aside", {{"CheckList/Check1.dat", hexBytes("01 00 05 00 01 03")}}, true, true},
        {"nothing to change", {{"CDATA/readme.txt", "not a conversion's"}}, true, false},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const fs::path work = dir / "DATA";
        const fs::path card = dir / "VESK_DS";
        for (const char* n : {"CDATA/DEF.dat", "CDATA/C_List1.dat", "CheckList/Check1.dat"}) {
            spit(work / n, std::string("new ") + n);
            if (c.sameAsWork) spit(card / n, std::string("new ") + n);
        }
        for (const auto& [name, bytes] : c.card) spit(card / name, bytes);
        MarkWatch status;
        status.mark = incompleteMarkOf(card);
        EXPECT_EQ(status.mark, card / ".vesk-incomplete");
        CopyWorkTree(realDisk(), WorkTree(work), card, ConversionType::DataOnly, "20250815-101500", status);
        EXPECT_EQ(fs::exists(status.mark), c.marked) << c.what;
        ASSERT_FALSE(status.seen.empty()) << c.what;
        for (bool there : status.seen) EXPECT_EQ(there, c.marked) << c.what;
        // The run removes it once all ended well; a card without it stays as it is.
        markCardComplete(realDisk(), card);
        EXPECT_FALSE(fs::exists(status.mark)) << c.what;
        EXPECT_NO_THROW(markCardComplete(realDisk(), card)) << c.what;
    }
}

} // namespace
} // namespace vesk

namespace vesk {
namespace {

// The card's tree is incomplete from its first change until every file is written and
// synced: a stop during the writes leaves it so, a stop during the read-back does not. The
// stop is asked for from the copy's worker, as a signal or "中止" asks while it writes.
TEST(DeploymentCopy, AStopLeavesTheCardIncompleteOnlyBeforeEveryFileIsKept) {
    enum class At { Write, ReadBack };
    for (const At at : {At::Write, At::ReadBack}) {
        SCOPED_TRACE(at == At::Write ? "write" : "read-back");
        test::TempDir dir;
        const fs::path work = dir / "DATA";
        const fs::path card = dir / "VESK_DS";
        for (const char* n : {"CDATA/DEF.dat", "CDATA/C_List1.dat", "CDATA/C_List2.dat", "CheckList/Check1.dat"})
            spit(work / n, std::string("new ") + n);
        StopToken stop;
        test::FaultyDisk disk([&](std::string_view op, const fs::path&) {
            if (at == At::Write && op == "write") stop.request(StopReason::StopButton);
            return false;
        });
        if (at == At::ReadBack) disk.readingBack = [&](const fs::path&) { stop.request(StopReason::StopButton); };
        test::RecordingStatus status;
        bool incomplete = false;
        EXPECT_THROW(CopyWorkTree(disk, WorkTree(work), card, ConversionType::Both, "20250815-101500", status, &incomplete, stop),
                     StoppedError);
        EXPECT_EQ(incomplete, at == At::Write);
        // The card's mark of an unfinished copy stays after any stop (the run's check removes it).
        std::vector<std::string> onCard;
        for (const auto& [name, bytes] : test::snapshot(card)) onCard.push_back(name);
        if (at == At::ReadBack) {
            EXPECT_EQ(onCard, (std::vector<std::string>{".vesk-incomplete", "CDATA/C_List1.dat", "CDATA/C_List2.dat",
                                                        "CDATA/DEF.dat", "CheckList/Check1.dat"}))
                << "every file written";
        } else {
            EXPECT_EQ(onCard, std::vector<std::string>{".vesk-incomplete"}) << "stopped at the first file's first piece";
            // Its piece was written but only started towards the card: the bar showed nothing kept.
            for (const int p : status.positions) EXPECT_EQ(p, 0);
        }
    }
}

// A card whose sync blocks until the test lets it go on, one sync at a time (a slow card
// that keeps the copy waiting for each piece) or for good: it counts the bytes it has been
// made to keep.
class BlockingSyncCard : public DiskFilter {
public:
    BlockingSyncCard() : DiskFilter(realDisk()) {}
    bool waitFlush(Handle file, std::uint64_t offset, std::uint64_t size, int& err) override {
        std::unique_lock<std::mutex> lock(mutex_);
        waiting_ = true;
        changed_.wait(lock, [&] { return released_ || permits_ > 0; });
        if (!released_) --permits_;
        waiting_ = false;
        if (!inner_.waitFlush(file, offset, size, err)) return false;
        kept += size;
        return true;
    }
    bool waiting() {
        std::lock_guard<std::mutex> lock(mutex_);
        return waiting_ && permits_ == 0;
    }
    void releaseOne() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++permits_;
        changed_.notify_all();
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::atomic<std::uint64_t> kept{0};

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool waiting_ = false;
    bool released_ = false;
    int permits_ = 0;
};

// "中止" clicked while the card's sync blocks: the window keeps answering, the run stops once
// the sync returns, before every file is written, and the card keeps its mark of an unfinished
// copy; the bar never shows more bytes than the card has been made to keep.
TEST(DeploymentCopy, AStopWhileTheCardsSyncBlocksStopsBeforeEveryFileIsWritten) {
    test::TempDir dir;
    const fs::path work = dir / "DATA";
    const fs::path card = dir / "VESK_DS";
    spit(work / "CDATA/DEF.dat", "def");
    for (const char* n : {"PDATA1/0001.gdc", "PDATA1/0002.gdc", "PDATA1/0003.gdc"})
        spit(work / n, std::string(3 * kFilePiece + 100, 'g'));
    BlockingSyncCard disk;
    StopToken stop;
    struct Window : test::RecordingStatus {
        BlockingSyncCard* disk = nullptr;
        StopToken* stop = nullptr;
        int pumpsWhileBlocked = 0;
        std::vector<std::pair<int, std::uint64_t>> shownAndKept;  // bar position, bytes kept then
        void progressPosition(int p) override {
            RecordingStatus::progressPosition(p);
            shownAndKept.emplace_back(p, disk->kept.load());
        }
        void eventPump() override {
            RecordingStatus::eventPump();
            if (!disk->waiting() || stop->requested()) return;
            // The window answers while the sync blocks: every other pump the card keeps one more
            // piece; the twelfth is the click, and the card then finishes the sync it was in.
            if (++pumpsWhileBlocked == 12) {
                stop->request(StopReason::StopButton);
                disk->release();
            } else if (pumpsWhileBlocked % 2 == 0) {
                disk->releaseOne();
            }
        }
    } window;
    window.disk = &disk;
    window.stop = &stop;
    bool incomplete = false;
    try {
        CopyWorkTree(disk, WorkTree(work), card, ConversionType::Both, "20250815-101500", window, &incomplete, stop);
        ADD_FAILURE() << "the copy was not stopped";
    } catch (const StoppedError& e) {
        EXPECT_EQ(e.reason(), StopReason::StopButton);
    }
    disk.release();
    EXPECT_EQ(window.pumpsWhileBlocked, 12) << "the window did not answer while the sync blocked";
    EXPECT_TRUE(incomplete);
    EXPECT_TRUE(fs::exists(card / ".vesk-incomplete"));
    std::vector<std::string> onCard;
    for (const auto& [name, bytes] : test::snapshot(card)) onCard.push_back(name);
    EXPECT_EQ(std::count(onCard.begin(), onCard.end(), "PDATA1/0003.gdc"), 0) << "every file was written";
    ASSERT_FALSE(window.shownAndKept.empty());
    EXPECT_GT(window.shownAndKept.back().first, 0) << "the bar showed no piece the card kept";
    for (const auto& [shown, kept] : window.shownAndKept)
        EXPECT_LE(static_cast<std::uint64_t>(shown), kept) << "the bar showed bytes the card did not keep";
}

} // namespace
} // namespace vesk
