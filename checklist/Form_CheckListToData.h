#pragma once
// TCheckListToData: the check list import. Turns a check list CSV (Ver.1) into the
// handheld's check and memo files of every day, sorting the circles into days with the
// day table of the latest conversion in the work tree.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cardformat/CatalogIdentity.h"
#include "cardformat/WorkTree.h"
#include "common/prompts.h"
#include "common/status.h"

namespace vesk {

namespace fs = std::filesystem;

class TCheckListToData {
public:
    // workTree: the work tree of the latest conversion, read for the day tables. disk: where
    // the list and the work tree are read and the check files written.
    TCheckListToData(WorkTree workTree, StatusSink& status, Prompts& prompts, Disk& disk = realDisk());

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

    // The refusal when the work tree's last conversion did not finish, or the card beside
    // destFolder (the folder holding it) or the list's header is of another catalog than the
    // work tree; empty when none applies. Reads the header kept in keptLines.
    std::string catalogMismatch(const fs::path& destFolder) const;
    // The refusal text of the last run (UTF-8), empty when it converted the list.
    std::string refusal;

    // The stamp of the backup folder (backupStamp), taken when the run started. Before the
    // first file is replaced, the check and memo files of every day the import writes go
    // into CheckList/Backup-<stamp> when either file of that day holds anything.
    std::string backupStamp;
    // The backup folder the last run made, empty when it copied nothing.
    fs::path backupFolder;

    // Every non-blank line of the last run, in file order: its field count and the fields
    // the import reads (untrimmed), packed into one buffer so that a list of a million
    // short lines takes a few tens of bytes a line.
    class KeptLines {
    public:
        // The fields kept of each line.
        enum Field { Serial, Colour, Page, Memo, kFields };
        static constexpr std::size_t kFieldIndex[kFields] = {0, 1, 2, 17};

        void clear();
        std::size_t size() const { return lines_.size(); }
        bool empty() const { return lines_.empty(); }
        // The number of fields of line i.
        std::size_t fieldCount(std::size_t i) const { return lines_[i].fieldCount; }
        // Field f of line i; empty when the line has fewer fields.
        std::string_view field(std::size_t i, Field f) const;

        // Adds the line (split as forEachCsvField does); a line whose first field is blank
        // is left out.
        void add(std::string_view csvLine);
        void reserve(std::size_t lines) { lines_.reserve(lines); }

    private:
        struct Line {
            std::size_t at;  // its first kept field in text_
            std::uint32_t fieldCount;
            std::uint32_t length[kFields];
        };
        std::string text_;
        std::vector<Line> lines_;
    };
    KeptLines keptLines;

private:
    StatusSink& status_;
    Prompts& prompts_;
    Disk& disk_;
};

// The line that names the backup folder (UTF-8, the folder follows).
extern const char* const kCheckListBackedUpMessage;

// The refusal texts (UTF-8).
extern const char* const kNotVer1Message;
extern const char* const kTooManyChecksMessage;

} // namespace vesk
