// What counts as the user's own data in a card's check list files, and the backup folder's name.
#include <gtest/gtest.h>

#include "cardformat/CheckListBackup.h"
#include "cardformat/CheckFiles.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::hexBytes;

// The two rules look at different bytes. A check file holds something when its 16-bit count is not
// zero, whatever the slots contain; a memo or purchase file does when a byte after the count is
// not zero, whatever the count says. So 00 01, a count of 256 with nothing behind it, is true for
// the first and false for the second.
TEST(CheckListBackup, WhatCountsAsHoldingSomething) {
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
        // Each kind of file is judged by its own test.
        EXPECT_EQ(checkListFileHoldsAnything(CheckListKind::Check, c.bytes), c.check) << c.name;
        EXPECT_EQ(checkListFileHoldsAnything(CheckListKind::Memo, c.bytes), c.records) << c.name;
        EXPECT_EQ(checkListFileHoldsAnything(CheckListKind::Purchase, c.bytes), c.records) << c.name;
    }
}

// The first folder of a second has no number and the next ones get -2 and -3, so an earlier backup
// is not reused. The call creates the folder itself, with CheckList above it, which does not exist
// here beforehand.
TEST(CheckListBackup, ANewFolderEveryTimeWithinTheSameSecond) {
    test::TempDir dir;
    const fs::path list = dir / "CheckList";
    EXPECT_EQ(makeBackupFolder(list, "20251230-101500"), list / "Backup-20251230-101500");
    EXPECT_EQ(makeBackupFolder(list, "20251230-101500"), list / "Backup-20251230-101500-2");
    EXPECT_EQ(makeBackupFolder(list, "20251230-101500"), list / "Backup-20251230-101500-3");
    EXPECT_TRUE(fs::is_directory(list / "Backup-20251230-101500-3"));
    EXPECT_EQ(makeBackupFolder(list, "20251230-101501"), list / "Backup-20251230-101501");
}

TEST(CheckListBackup, StampIsLocalDateAndTime) {
    const std::string stamp = backupStamp();
    // Eight digits of date, a dash and six digits of time: 8 + 1 + 6 = 15.
    ASSERT_EQ(stamp.size(), 15u) << stamp;
    for (std::size_t i = 0; i < stamp.size(); ++i)
        EXPECT_TRUE(i == 8 ? stamp[i] == '-' : (stamp[i] >= '0' && stamp[i] <= '9')) << stamp;
}

} // namespace
} // namespace vesk
