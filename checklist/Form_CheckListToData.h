#pragma once
// TCheckListToData: the check list import. Turns a check list CSV (Ver.1) into the
// handheld's check and memo files of every day, sorting the circles into days with the
// day table of the latest conversion in the work tree.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/WorkTree.h"
#include "common/prompts.h"
#include "common/status.h"

namespace vesk {

namespace fs = std::filesystem;

class TCheckListToData {
public:
    // workTree: the work tree of the latest conversion, read for the day tables.
    TCheckListToData(WorkTree workTree, StatusSink& status, Prompts& prompts);

    // Parameters set before Button1Click.
    fs::path Edit1;  // the check list CSV
    fs::path Edit2;  // destination folder (the CheckList folder)

    // The work tree read for the day tables.
    WorkTree workTree;

    // Runs the import: creates the destination folder and converts the CSV into it.
    void Button1Click();

    // The import of csvPath into destFolder. Refusals (not a Ver.1 list, more than 1000
    // checks in a day) are shown through the prompts and end it normally, with their text
    // in refusal.
    void ConvertCheckList(const fs::path& csvPath, const fs::path& destFolder);

    // The refusal text of the last run (UTF-8), empty when it converted the list.
    std::string refusal;

    // Every non-blank line of the last run, in file order, with its fields (untrimmed).
    std::vector<std::vector<std::string>> keptLines;

private:
    StatusSink& status_;
    Prompts& prompts_;
};

// The refusal texts (UTF-8).
extern const char* const kNotVer1Message;
extern const char* const kTooManyChecksMessage;

} // namespace vesk
