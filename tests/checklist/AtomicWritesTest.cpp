// A write that fails midway leaves the earlier check, memo or CSV file as it was.
#include <gtest/gtest.h>

#include "cardformat/CheckFiles.h"
#include "checklist/Form_CheckListToData.h"
#include "checklist/Form_Make_CheckList_For_PC.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "tests/checklist/ChecklistFixtures.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::slurp;

// Fails every operation `op` on a file named `name`.
test::FaultHook failOn(const std::string& op, const std::string& name) {
    // The hook compares the file name alone, whatever the folder, and holds its own copies of both
    // strings, so it may outlive the arguments.
    return [op, name](std::string_view o, const fs::path& target) { return o == op && target.filename() == name; };
}

TEST(AtomicWrites, ImportKeepsTheEarlierFileOfAFailedWrite) {
    for (const char* op : {"write", "flush", "rename"}) {
        SCOPED_TRACE(op);
        test::TempDir tmp;
        test::writeDateFile(tmp / "prog" / "DATA", {1});
        // One day with top 0 and ten circles, so serial 3 of the CSV line belongs to day 1 and its
        // memo goes to C_Memo1.dat.
        test::writeDayTopFile(tmp / "prog" / "DATA", {{0, 10}});
        const fs::path dest = tmp / "dest";
        // An earlier memo file that holds no memo, so that nothing goes into a backup.
        const std::string earlier = buildEmptyMemoFile(3);
        test::spit(dest / "C_Memo1.dat", earlier);
        test::spit(tmp / "list.csv", "CATAROM\r\n" + test::csvCircleLine("3", "1", "1", "memo") + "\r\n");
        test::RecordingStatus status;
        test::ScriptedPrompts prompts;
        test::FaultyDisk fault(failOn(op, "C_Memo1.dat"));
        TCheckListToData job(WorkTree(tmp / "prog" / "DATA"), status, prompts, fault);
        job.Edit1 = tmp / "list.csv";
        job.Edit2 = dest;
        EXPECT_THROW(job.Button1Click(), FileIoError);
        EXPECT_EQ(slurp(dest / "C_Memo1.dat"), earlier);
        // Files are replaced one by one, not the import as a whole: Check1.dat, new in this run,
        // is complete with its two-byte count and 4096 bytes of slots although the memo file
        // failed. These two are the entries counted below.
        EXPECT_EQ(slurp(dest / "Check1.dat").size(), 4098u);
        EXPECT_EQ(test::snapshot(dest).size(), 2u) << "no temporary file left";
    }
}

TEST(AtomicWrites, ExportKeepsTheEarlierCsvOfAFailedWrite) {
    test::TempDir tmp;
    const fs::path card = tmp / "VESK_DS";
    test::writeDefFile(card, 78);
    test::writeDayTopFile(card, {{0, 1}});
    test::writeFullText(card, 1, 0, {test::circleRow(1, 0, 1)});
    test::writeHandheldDay(card, 1, {1, {{0, 0, 1}}, {}});
    test::spit(tmp / "out" / "VESK_DS_Check.csv", "earlier csv");
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    // The rename is the last step of replacing a file, so the new CSV text is already written when
    // this fails, and the old one must still be in place.
    test::FaultyDisk fault(failOn("rename", "VESK_DS_Check.csv"));
    TMake_CheckList_For_PC job(fault);
    // Appending an empty path gives the folder a trailing separator.
    job.Edit1 = card / "";
    job.Edit2 = tmp / "out" / "";
    EXPECT_THROW(job.Button1Click(), FileIoError);
    EXPECT_EQ(slurp(tmp / "out" / "VESK_DS_Check.csv"), "earlier csv");
    EXPECT_EQ(test::snapshot(tmp / "out").size(), 1u);
}

} // namespace
} // namespace vesk
