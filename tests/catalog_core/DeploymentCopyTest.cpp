// Backing up the card's check, memo and purchase files before the copy replaces them.
#include <gtest/gtest.h>

#include <functional>

#include "catalog/DeploymentCopy.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::hexBytes;
using test::slurp;
using test::spit;

TEST(DeploymentCopy, WhatCountsAsHoldingSomething) {
    const struct {
        const char* name;
        std::string bytes;
        bool check, records;
    } cases[] = {
        {"empty file", "", false, false},
        {"one byte", "\x05", false, false},
        {"count 0, empty slots", hexBytes("00 00 FF FF 00 FF"), false, true},
        {"count 1", hexBytes("01 00 FF FF 00 FF"), true, true},
        {"count 256", hexBytes("00 01"), true, false},
        {"records all zero", hexBytes("03 00 00 00 00 00"), true, false},
        {"one non-zero record byte", hexBytes("00 00 00 00 01 00"), false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkFileHoldsAnything(c.bytes), c.check) << c.name;
        EXPECT_EQ(recordFileHoldsAnything(c.bytes), c.records) << c.name;
    }
}

// A sink that runs `check` when the copy logs its backup: the card as the backup left it,
// before the copy writes the new files.
struct AtBackup : NullStatus {
    std::function<void()> check;
    void log(const std::string& line) override {
        if (line.rfind("カードのチェックデータを退避しました", 0) == 0 && check) check();
    }
};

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
    EXPECT_FALSE(CopyWorkTree(WorkTree(work), dir / "no-card", "20250815-101500", status));
    const auto backup = CopyWorkTree(WorkTree(work), card, "20250815-101500", status);
    ASSERT_TRUE(backup);
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(*backup, card / "CheckList/Backup-20250815-101500");
    for (const char* n : {"Check1.dat", "C_Memo1.dat", "D_Buy1.dat"}) EXPECT_TRUE(fs::exists(*backup / n)) << n;
    EXPECT_EQ(slurp(*backup / "D_Buy1.dat"), hexBytes("02 00 00 00 00 00 01 01 05 00"));

    // A second backup within the same second does not mix with the first.
    spit(card / "CheckList/Check1.dat", hexBytes("01 00"));
    status.check = nullptr;
    const auto second = CopyWorkTree(WorkTree(work), card, "20250815-101500", status);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *backup);
    EXPECT_EQ(slurp(*second / "Check1.dat"), hexBytes("01 00"));
    EXPECT_FALSE(CopyWorkTree(WorkTree(work), card, "20250815-101501", status));
}

} // namespace
} // namespace vesk
