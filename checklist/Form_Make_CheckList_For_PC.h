#pragma once
// TMake_CheckList_For_PC: the check list export. Reads the check and purchase files the
// handheld kept in a VESK_DS folder, with the full-text files of the conversion, and writes
// the check list CSV VESK_DS_Check.csv that the catalog application loads. It asks nothing
// itself (its run, ExportRun, does); it reports its progress to a status sink.
#include <filesystem>
#include <string>

#include "checklist/CircleLineTable.h"
#include "common/Disk.h"
#include "common/status.h"

namespace vesk {

namespace fs = std::filesystem;

inline constexpr const char* kExportFileName = "VESK_DS_Check.csv";

class TMake_CheckList_For_PC {
public:
    // Reports nowhere (tests, fuzzing). disk: where the card's files are read and the CSV
    // written.
    explicit TMake_CheckList_For_PC(Disk& disk = realDisk());
    // Reports to status: a step per full-text file read and per day written, an event pump
    // per check (which may end the job with a StoppedError).
    explicit TMake_CheckList_For_PC(StatusSink& status, Disk& disk = realDisk());

    // Parameters set before Button1Click.
    fs::path Edit1;           // source: the VESK_DS folder
    fs::path Edit2;           // destination folder of the CSV
    std::string Edit4 = "0";  // default colour 0..9 as decimal text (0: no colour)

    // Runs the export. The CSV is written into a temporary file as it is made and renamed
    // over the target when complete: a failed export leaves an earlier CSV as it was.
    void Button1Click();

    // Appends every line of one full-text file to the circle line table.
    void CircleDataLoad(const fs::path& path);

    CircleLineTable circleLines;

private:
    StatusSink& status_;
    Disk& disk_;
};

} // namespace vesk
