#pragma once
// The check list import as the wizard and vesk-cli run it: the question, the import of the
// CSV into <destination>/CheckList/, the closing box, the result.
#include <filesystem>

#include "checklist/Form_CheckListToData.h"
#include "common/ConfirmedRun.h"
#include "common/Disk.h"
#include "common/StopPollingStatus.h"
#include "common/StopToken.h"
#include "cardformat/WorkTree.h"

namespace vesk {

namespace fs = std::filesystem;

struct ImportRequest {
    fs::path csv;          // the check list CSV
    fs::path destination;  // the folder that gets the CheckList folder (normally a VESK_DS)
};

class ImportRun {
public:
    // work: the work tree whose day tables sort the circles into days. Errors are shown
    // in style. stop: the front end's stop token, polled by the import at its event pumps and
    // file boundaries (a run no one stops leaves it out). disk: where the import reads and
    // writes (the system's files unless a test hands in its own), wrapped in a StoppingDisk.
    ImportRun(WorkTree work, StatusSink& status, Prompts& prompts, ErrorStyle style,
              const StopToken& stop = StopToken::never(), Disk& disk = realDisk());

    // guard wraps the import itself (may be empty). A refusal (not a Ver.1 list, too many
    // checks in a day) is shown as an error box and still ends with the closing box: Refused.
    // A card's root given as the destination (isCardRoot) is asked about first: Yes imports
    // into its VESK_DS (vesk-cli refuses such a destination before the run).
    RunResult Run(const ImportRequest& request, const JobGuard& guard = {});

    TCheckListToData& job() { return job_; }

    // <destination>/CheckList/, the folder the import writes.
    static fs::path checkListFolder(const fs::path& destination);

private:
    const StopToken& stop_;
    StoppingDisk disk_;  // the disk handed in, stopping at file boundaries once stop_ is set
    StopPollingStatus status_;  // the job's sink: the front end's, polling stop_
    TCheckListToData job_;
    Prompts& prompts_;
    ErrorStyle style_;
};

} // namespace vesk
