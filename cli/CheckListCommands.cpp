#include "cli/CheckListCommands.h"

#include "checklist/Form_CheckListToData.h"
#include "checklist/Form_Make_CheckList_For_PC.h"
#include "common/files.h"
#include "common/text.h"

namespace vesk::cli {

void importCheckList(const fs::path& programFolder, const fs::path& csv, const fs::path& dest,
                     StatusSink& status, Prompts& prompts) {
    TCheckListToData job(programFolder, status, prompts);
    // The work tree as the system names it (the program folder may hold a link to it), so
    // that messages show the folder the user gave.
    std::error_code ec;
    const fs::path real = fs::canonical(job.workTree, ec);
    if (!ec) job.workTree = real;
    job.Edit1 = csv;
    job.Edit2 = dest / "CheckList";
    job.Button1Click();
}

void exportCheckList(const fs::path& programFolder, const fs::path& veskFolder, const fs::path& outDir,
                     int colour, StatusSink& status, Prompts& prompts) {
    // The wizard offers existing folders only; from a terminal a new one is made.
    makeFolders(outDir);
    TMake_CheckList_For_PC job(programFolder, status, prompts);
    job.Edit1 = veskFolder / "";
    job.Edit2 = outDir / "";
    job.Edit4 = decimal(colour);
    job.Button1Click();
}

} // namespace vesk::cli
