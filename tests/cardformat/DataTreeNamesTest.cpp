// The names a conversion writes: which part of the tree each belongs to, and the day
// names the writers and the card check share.
#include <gtest/gtest.h>

#include "cardformat/DataTreeNames.h"

namespace vesk {
namespace {

// The whole path decides: folder, upper and lower case, digits and ending must all fit. Cut pages
// need exactly four digits, so 001.gdc belongs to no part while PDATA12/9999.gdc does, and a
// two-digit day is accepted in the folder name. A file inside a backup folder belongs to no part
// even when its own name is that of a check file.
TEST(DataTreeNames, PartWrittenByName) {
    const struct {
        const char* name;
        TreePart part;
    } cases[] = {
        {"CDATA/DEF.dat", TreePart::Data},
        {"CDATA/L_DayTop.dat", TreePart::Data},
        {"CDATA/MLMax.dat", TreePart::Data},
        {"CDATA/C_List1.dat", TreePart::Data},
        {"CDATA/C_Info4.dat", TreePart::Data},
        {"CDATA/L_Page2.dat", TreePart::Data},
        {"CDATA/L_BlkTop3.dat", TreePart::Data},
        {"CDATA/M2Map0.dat", TreePart::Data},
        {"CDATA/M2Map4.dat", TreePart::Data},
        {"CDATA/M2Map5.dat", TreePart::None},  // five map lists a day
        {"CDATA/M0Map1.dat", TreePart::None},
        {"CDATA/C_List01.dat", TreePart::None},  // no leading zero
        {"CDATA/C_List.dat", TreePart::None},
        {"CDATA/readme.txt", TreePart::None},
        {"CDATA/def.dat", TreePart::None},
        {"DataFull/D_Full3.dat", TreePart::Data},
        {"DataFull/D_Full3.txt", TreePart::None},
        {"SYSTEM/Config.dat", TreePart::Data},
        {"CheckList/Check1.dat", TreePart::Data},
        {"CheckList/C_Memo2.dat", TreePart::Data},
        {"CheckList/D_Buy3.dat", TreePart::Data},
        {"CheckList/Backup-20250815-101500/Check1.dat", TreePart::None},
        {"CheckList/CheckA.dat", TreePart::None},
        {"PDATA1/0001.gdc", TreePart::Pictures},
        {"PDATA12/9999.gdc", TreePart::Pictures},
        {"PDATA1/001.gdc", TreePart::None},
        {"PDATA1/0001.png", TreePart::None},
        {"PDATA/0001.gdc", TreePart::None},
        {"MDATA/MAP1E123.gdc", TreePart::Pictures},
        {"MDATA/MAP2E456.rak", TreePart::Pictures},
        {"MDATA/MAP3W12mini.dat", TreePart::Pictures},
        {"MDATA/MAP3W34.gdc", TreePart::None},
        {"MDATA/MAP1E123.png", TreePart::None},
        {"SYSTEM/GrpSize.dat", TreePart::Pictures},
        {"SYSTEM/Palette.pal", TreePart::Pictures},
        {"SYSTEM/vesk_chk.col", TreePart::None},
        {".vesk-lock", TreePart::None},
        {"CDATA/DEF.dat.tmp", TreePart::None},
    };
    for (const auto& c : cases) EXPECT_EQ(partWritten(c.name), c.part) << c.name;
}

TEST(DataTreeNames, DayNamesReadBackToTheirDay) {
    EXPECT_EQ(circleListName(3), "C_List3.dat");
    EXPECT_EQ(mapListName(2, 4), "M2Map4.dat");
    EXPECT_EQ(fullTextName(1), "D_Full1.dat");
    // Building a name and reading it back must give the same kind and day; 12 covers a day of two
    // digits.
    for (const CheckListKind kind : {CheckListKind::Check, CheckListKind::Memo, CheckListKind::Purchase})
        for (int day : {1, 4, 12}) {
            const auto read = checkListNameOf(checkListFileName(kind, day));
            ASSERT_TRUE(read) << checkListFileName(kind, day);
            EXPECT_EQ(read->kind, kind);
            EXPECT_EQ(read->day, day);
        }
    EXPECT_EQ(checkListFileName(CheckListKind::Memo, 2), memoFileName(2));
    // Days start at 1, so 0 is not a day's name.
    EXPECT_FALSE(checkListNameOf("Check0.dat"));
    EXPECT_FALSE(checkListNameOf("Check1.dat.tmp"));
    // Below the tree: only a day's file directly in CheckList.
    const struct {
        const char* name;
        bool isDayFile;
        CheckListKind kind;
        int day;
    } below[] = {
        {"CheckList/C_Memo2.dat", true, CheckListKind::Memo, 2},
        {"CheckList/D_Buy4.dat", true, CheckListKind::Purchase, 4},
        {"CheckList/Check1.dat", true, CheckListKind::Check, 1},
        {"Check1.dat", false, {}, 0},
        {"CDATA/Check1.dat", false, {}, 0},
        {"CheckList/Backup-20250815-101500/Check1.dat", false, {}, 0},
        {"CheckListCheck1.dat", false, {}, 0},
    };
    for (const auto& c : below) {
        const auto read = checkListFileOf(c.name);
        // An ASSERT, because the lines below read the value and may not do so when the answer
        // differs from the table.
        ASSERT_EQ(read.has_value(), c.isDayFile) << c.name;
        if (!read) continue;
        EXPECT_EQ(read->kind, c.kind) << c.name;
        EXPECT_EQ(read->day, c.day) << c.name;
    }
    std::string_view suffix;
    // Hall part 1 is E456, so day 2 gives the stem MAP2E456.
    const std::string mini = "MDATA/" + mapStem(2, kHallParts[1]) + std::string(kMiniMapSuffix);
    EXPECT_EQ(mini, "MDATA/MAP2E456mini.dat");
    // The day is the return value; what follows the stem comes back through the pointer, here
    // mini.dat.
    EXPECT_EQ(mapDayOf(mini, &suffix), 2);
    EXPECT_EQ(suffix, kMiniMapSuffix);
    EXPECT_TRUE(isBackupName("CheckList/Backup-20250815-101500/Check1.dat"));
    EXPECT_FALSE(isBackupName("CheckList/Check1.dat"));
}

// Walks the table of descriptions, so a new entry is tested without a change here. Each one makes
// a name from itself, and that name must lead back to the same entry; two descriptions that fit
// one name would show up as the wrong pointer.
TEST(DataTreeNames, EachDescriptionNamesItsOwnFilesAlone) {
    for (const TreeFile* file : kTreeFiles) {
        ASSERT_NE(file, nullptr);
        // A name of the description, with a day, a map list or number and a hall part filled in.
        std::string name = file->path(2, 3, kHallParts[1]);
        // A star at the end stands for further text, so one character is added to have some.
        if (file->name.ends_with("*")) name += "x";
        // A description for any folder names none itself, so one is chosen to make a full path.
        if (file->folder == kAnyFolder) name = "CDATA/" + name;
        // Compares addresses, not contents: the lookup must return the table's own object.
        EXPECT_EQ(describedFile(name), file) << name;
        const auto parts = file->match(name);
        ASSERT_TRUE(parts) << name;
        const bool hasDay = (std::string(file->folder) + std::string(file->name)).find("<d>") != std::string::npos;
        // The path was filled with day 2, which must be read back where the pattern has a day; a
        // pattern without one reports 0.
        EXPECT_EQ(parts->day, hasDay ? 2 : 0) << name;
        // Its part decides what a conversion clears: the check files go with the data part.
        const TreePart expected = file->part == FilePart::Pictures ? TreePart::Pictures
                                  : file->part == FilePart::None   ? TreePart::None
                                                                   : TreePart::Data;
        EXPECT_EQ(partWritten(name), expected) << name;
    }
    // The page is padded to four digits but the day is not.
    EXPECT_EQ(kCutPageFile.path(12, 7), "PDATA12/0007.gdc");
    // The arguments are day, number and hall part; this name has no number, so the 0 does not
    // appear in it.
    EXPECT_EQ(kMapBlankFile.path(1, 0, "W12"), "MDATA/MAP1W12.rak");
    // fileName leaves out the folder that path puts in front.
    EXPECT_EQ(kMapListFile.fileName(2, 4), "M2Map4.dat");
    EXPECT_EQ(kCheckListBackup.fileName(), kBackupFolderPrefix);
    EXPECT_EQ(kUnfinishedMark.path(), ".vesk-unfinished");
    EXPECT_EQ(kColourFile.path(), "SYSTEM/vesk_chk.col");
    // The lock file is recognised at the top and inside CheckList, but the unfinished mark at the
    // top only, so the same name in CDATA has no description. An ending added to a known name, as
    // in vesk_chk.col.bak, also makes it unknown, and nullptr is the answer for such names.
    const std::vector<std::pair<std::string, const TreeFile*>> named = {
        {".vesk-lock", &kLockFile},
        {"CheckList/.vesk-lock", &kLockFile},
        {".vesk-incomplete", &kIncompleteMark},
        {"CDATA/.vesk-tmp-DEF.dat-12-3", &kTemporaryFile},
        {"CheckList/Backup-20250815-101500/Check1.dat", &kCheckListBackup},
        {"PDATA1/0001.png", nullptr},
        {"CDATA/.vesk-unfinished", nullptr},
        {"SYSTEM/vesk_chk.col.bak", nullptr},
    };
    for (const auto& [name, file] : named) EXPECT_EQ(describedFile(name), file) << name;
}

} // namespace
} // namespace vesk
