#pragma once
// The check list import as the wizard and vesk-cli run it: the question, the import of the
// CSV into <destination>/CheckList/, the closing box, the result.
#include <filesystem>

#include "checklist/Form_CheckListToData.h"
#include "common/ConfirmedRun.h"
#include "common/WorkTree.h"

namespace vesk {

namespace fs = std::filesystem;

struct ImportRequest {
    fs::path csv;          // the check list CSV
    fs::path destination;  // the folder that gets the CheckList folder (normally a VESK_DS)
};

class ImportRun {
public:
    // work: the work tree whose day tables sort the circles into days. Errors are shown
    // in style.
    ImportRun(WorkTree work, StatusSink& status, Prompts& prompts, ErrorStyle style);

    // guard wraps the import itself (may be empty). A refusal (not a Ver.1 list, too many
    // checks in a day) is shown as an error box and still ends with the closing box: Refused.
    RunResult Run(const ImportRequest& request, const JobGuard& guard = {});

    TCheckListToData& job() { return job_; }

    // True when destination holds a VESK_DS folder but no CDATA: a card's root picked
    // instead of its VESK_DS. The run then asks whether to import into VESK_DS (vesk-cli
    // refuses such a destination before the run).
    static bool isCardRoot(const fs::path& destination);

    // <destination>/CheckList/, the folder the import writes.
    static fs::path checkListFolder(const fs::path& destination);

private:
    TCheckListToData job_;
    Prompts& prompts_;
    ErrorStyle style_;
};

} // namespace vesk
