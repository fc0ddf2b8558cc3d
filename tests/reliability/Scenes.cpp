/*
 * Builds the folder trees that the reliability tests start from and runs the import, conversion
 * and export jobs on them. Each builder leaves root as it stands after earlier work, with older
 * output in place, so a test can tell kept files from replaced ones. The builders share fixed
 * places with the import and export runners: program/DATA, card/VESK_DS, list.csv and pc below
 * root. The runners pass the caller's disk to the job and turn its end into a plain outcome.
 */
#include "tests/reliability/Scenes.h"

#include <gtest/gtest.h>

#include "catalog/ConversionRun.h"
#include "catalog/Form_DefMake.h"
#include "cardformat/CheckFiles.h"
#include "checklist/Form_CheckListToData.h"
#include "checklist/Form_Make_CheckList_For_PC.h"
#include "common/errors.h"
#include "tests/reliability/TreeState.h"
#include "tests/support/TestSupport.h"

namespace vesk::test {

namespace {

// ASSERT_EQ returns from this function only, so after a failed conversion the calling builder
// still goes on with its next steps.
void convertInto(const fs::path& source, const fs::path& program, const fs::path& dest, ConversionType type) {
    RecordingStatus status;
    ScriptedPrompts prompts;
    ConversionRun run(WorkTree(program / "DATA"), status, prompts, ErrorStyle::Console);
    const RunResult result = run.Run({source, dest, type});
    ASSERT_EQ(result.outcome, RunOutcome::Done) << result.message;
}

// The sample's first circle of each day: serial, page (first cut numbers 2, 41, 81; day
// tops 0, 44, 84).
const int kDayPage[] = {2, 41, 81};
const int kDayTop[] = {0, 44, 84};

} // namespace

fs::path sampleCatalog() { return sourceDir() / "samples" / "catalog"; }

// The number in each vN filler is its column counted from 0, so memo lands in column 17. Nothing
// is quoted, so memo must hold no comma, and the caller adds the line end.
std::string checkListLine(int serial, int colour, int page, const std::string& memo) {
    std::string line = std::to_string(serial) + "," + std::to_string(colour) + "," + std::to_string(page);
    for (int k = 3; k <= 16; ++k) line += ",v" + std::to_string(k);
    return line + "," + memo + ",v18";
}

// The text file is removed from a temporary copy, so the shared samples stay whole and a later run
// of the full sample differs in its input.
void makeEarlierConversion(const fs::path& root, ConversionType type) {
    TempDir earlier;
    copyFolder(sampleCatalog(), earlier / "src");
    fs::remove(earlier / "src" / "CDATA" / "C88ROM3.TXT");
    convertInto(earlier / "src", root / "program", root / "card", type);
    // The handheld was used: one check on day 1, and the user's colours.
    spit(root / "card" / "VESK_DS" / "CheckList" / "Check1.dat", buildCheckFile({{3, 0, 2}}, kConversionCheckSlots));
    spit(root / "card" / "VESK_DS" / "SYSTEM" / "vesk_chk.col", std::string(54, '\x18'));
}

void makeEarlierImport(const fs::path& root) {
    RecordingStatus status;
    ScriptedPrompts prompts;
    for (const char* folder : {"CDATA", "MDATA", "SYSTEM", "CheckList", "DataFull"}) fs::create_directories(root / "program" / "DATA" / folder);
    TDefMake def(WorkTree(root / "program" / "DATA"), status, prompts);
    def.Button1Click(CatalogSource{sampleCatalog(), "88"});

    spit(root / "list.csv", "CATAROM,100,ComicMarket88,Windows\r\n" + checkListLine(1, 4, 2, "earlier") + "\r\n");
    // This import must run before list.csv is replaced below: the card then holds the one-line
    // import while the longer list waits for the test.
    ASSERT_EQ(importCheckList(root).message, "");

    std::string csv = "CATAROM,100,ComicMarket88,Windows\r\n";
    for (int d = 0; d < 3; ++d) {
        // For d = 1 the two lines are serial 44, colour 2, page 41 and serial 46, colour 9, page
        // 42.
        csv += checkListLine(kDayTop[d], 1 + d, kDayPage[d], "memo of day " + std::to_string(d + 1)) + "\r\n";
        // The memo holds a backslash and an n, not a line break, so the record stays on one line.
        csv += checkListLine(kDayTop[d] + 2, 9, kDayPage[d] + 1, "second\\nline") + "\r\n";
    }
    spit(root / "list.csv", csv);
}

void makeEarlierExport(const fs::path& root) {
    TempDir program;
    convertInto(sampleCatalog(), program.path(), root / "card", ConversionType::DataOnly);
    const fs::path list = root / "card" / "VESK_DS" / "CheckList";
    for (int d = 0; d < 3; ++d) {
        const std::string day = std::to_string(d + 1);
        spit(list / ("Check" + day + ".dat"),
             buildCheckFile({{static_cast<uint16_t>(kDayTop[d]), kVisitedFlag, 3},
                             {static_cast<uint16_t>(kDayTop[d] + 1), 0, 0}},
                            kConversionCheckSlots));
        // Four bytes replace four, so the file keeps its length and its first two bytes. 0x0032 is
        // 50, so 500 yen is stored in tens.
        std::string buy = slurp(list / ("D_Buy" + day + ".dat"));
        buy.replace(2, 4, hexBytes("01 02 32 00"));  // first circle: two of kind 1 at 500 yen
        spit(list / ("D_Buy" + day + ".dat"), buy);
    }
    spit(root / "pc" / "VESK_DS_Check.csv", "earlier export\r\n");
}

// A job can fail by throwing or by showing a box; threw tells them apart, and subject is filled
// only from an exception. An empty message means neither happened.
ImportOutcome importCheckList(const fs::path& root, Disk& disk) {
    RecordingStatus status;
    ScriptedPrompts prompts;
    TCheckListToData job(WorkTree(root / "program" / "DATA"), status, prompts, disk);
    job.Edit1 = root / "list.csv";
    job.Edit2 = root / "card" / "VESK_DS" / "CheckList";
    ImportOutcome outcome;
    try {
        job.Button1Click();
    } catch (const VeskError& e) {
        outcome.message = e.what();
        outcome.threw = true;
        outcome.subject = e.subject();
        return outcome;
    }
    if (!prompts.messages.empty()) outcome.message = prompts.messages.front().text;
    return outcome;
}

ConversionOutcome convertCatalog(const fs::path& workTree, const fs::path& catalog, const fs::path& dest,
                                 ConversionType type, Disk& disk) {
    RecordingStatus status;
    ScriptedPrompts prompts;
    ConversionRun run(WorkTree(workTree), status, prompts, ErrorStyle::Console, StopToken::never(), disk);
    ConversionOutcome outcome;
    outcome.result = run.Run({catalog, dest, type});
    outcome.caption = status.lastCaption;
    outcome.back = status.back;
    outcome.boxes = prompts.messages.size();
    return outcome;
}

// This job takes no prompts, so a VeskError is the one failure reported here; other exceptions
// reach the test.
ExportOutcome exportCheckList(const fs::path& root, Disk& disk) {
    TMake_CheckList_For_PC job(disk);
    job.Edit1 = root / "card" / "VESK_DS";
    job.Edit2 = root / "pc";
    try {
        job.Button1Click();
    } catch (const VeskError& e) {
        return {e.what(), e.subject()};
    }
    return {};
}

} // namespace vesk::test
