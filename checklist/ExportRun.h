#pragma once
// The check list export as the wizard and vesk-cli run it: the questions, the export of a
// VESK_DS folder into <outputFolder>/VESK_DS_Check.csv, the closing box, the result.
#include <filesystem>

#include "checklist/Form_Make_CheckList_For_PC.h"
#include "common/ConfirmedRun.h"
#include "common/Disk.h"
#include "common/StopPollingStatus.h"
#include "common/StopToken.h"

namespace vesk {

namespace fs = std::filesystem;

struct ExportRequest {
    fs::path veskFolder;    // the VESK_DS folder the handheld kept its checks in
    fs::path outputFolder;  // the folder that gets VESK_DS_Check.csv
    int colour = 0;         // colour 0..9 of checks without one (0: none)
};

class ExportRun {
public:
    // The export reports its progress to status. Errors are shown in style. stop: the front
    // end's stop token, polled by the export at its event pumps and file boundaries (a run
    // no one stops leaves it out). disk: where the export reads and writes (the system's
    // files unless a test hands in its own), wrapped in a StoppingDisk.
    ExportRun(StatusSink& status, Prompts& prompts, ErrorStyle style, const StopToken& stop = StopToken::never(),
              Disk& disk = realDisk());

    // When the output folder already holds VESK_DS_Check.csv, asks first whether to replace
    // it ("VESK_DS_Check.csv は既にあります。置き換えますか？"); No is Declined, as No to the start
    // question that follows. guard wraps the export itself (may be empty).
    RunResult Run(const ExportRequest& request, const JobGuard& guard = {});

    // The file the export writes: <outputFolder>/VESK_DS_Check.csv.
    static fs::path outputFile(const ExportRequest& request);
    // True when something stands under that name already, which the export replaces.
    static bool replacesFile(const ExportRequest& request);

    TMake_CheckList_For_PC& job() { return job_; }

private:
    const StopToken& stop_;
    StoppingDisk disk_;  // the disk handed in, stopping at file boundaries once stop_ is set
    StopPollingStatus status_;  // the job's sink: the front end's, polling stop_
    TMake_CheckList_For_PC job_;
    Prompts& prompts_;
    ErrorStyle style_;
};

} // namespace vesk
