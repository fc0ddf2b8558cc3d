#pragma once
// Starting points for the reliability tests: folders as a user has them before a job runs
// (an earlier conversion's work tree and card, an earlier import, an earlier export), built
// from the bundled sample catalog.
#include <filesystem>
#include <string>

#include "common/Disk.h"
#include "common/RunResult.h"
#include "common/settings.h"

namespace vesk::test {

namespace fs = std::filesystem;

// The bundled sample catalog (samples/catalog).
fs::path sampleCatalog();

// root/program/DATA and root/card/VESK_DS as an earlier conversion of a smaller catalog (the
// sample without its third day) left them; the card's day 1 check file holds a check and
// the card holds a colour file of the user's.
void makeEarlierConversion(const fs::path& root, ConversionType type);

// root/program/DATA from a data conversion of the sample, root/card/VESK_DS/CheckList from
// an earlier import, and root/list.csv, a check list with checks and memos on every day.
void makeEarlierImport(const fs::path& root);

// root/card/VESK_DS: the sample's data tree with checks and purchases on every day, and an
// earlier export root/pc/VESK_DS_Check.csv.
void makeEarlierExport(const fs::path& root);

// What the check list import of root/list.csv into root/card/VESK_DS/CheckList, run with
// root/program as the program folder, left for the user.
struct ImportOutcome {
    std::string message;  // the error it threw or the first message it showed; empty when none
    bool threw = false;
    std::string subject;  // the file a thrown error names
};
// Each runs on the disk given (the real one unless a fault sweep hands in its double).
ImportOutcome importCheckList(const fs::path& root, Disk& disk = realDisk());

// What a conversion run of catalog into dest, with workTree as its work tree, left for the
// user: the run's result, the status window's last caption and back button, the boxes shown.
struct ConversionOutcome {
    RunResult result;
    std::string caption;
    bool back = false;
    std::size_t boxes = 0;
};
ConversionOutcome convertCatalog(const fs::path& workTree, const fs::path& catalog, const fs::path& dest,
                                 ConversionType type, Disk& disk = realDisk());

// What the check list export of root/card/VESK_DS into root/pc threw: its message and the
// file it names, both empty when it ran through.
struct ExportOutcome {
    std::string message;
    std::string subject;
};
ExportOutcome exportCheckList(const fs::path& root, Disk& disk = realDisk());

// A check list CSV line: serial, colour, page, filler fields, memo.
std::string checkListLine(int serial, int colour, int page, const std::string& memo);

} // namespace vesk::test
