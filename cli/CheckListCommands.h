#pragma once
// The check list commands of vesk-cli. Each runs its job with the given program folder
// (whose DATA/ is the work tree). A job's refusals are shown through the prompts (the
// console prompts remember them); failures are thrown as VeskError. main() turns both into
// the exit status.
#include <filesystem>

#include "common/prompts.h"
#include "common/status.h"

namespace vesk::cli {

namespace fs = std::filesystem;

// vesk-cli import CSV DEST: the check and memo files of the CSV into DEST/CheckList/.
void importCheckList(const fs::path& programFolder, const fs::path& csv, const fs::path& dest,
                     StatusSink& status, Prompts& prompts);

// vesk-cli export VESK_DS OUTDIR: OUTDIR/VESK_DS_Check.csv; colour is the default 0..9.
void exportCheckList(const fs::path& programFolder, const fs::path& veskFolder, const fs::path& outDir,
                     int colour, StatusSink& status, Prompts& prompts);

} // namespace vesk::cli
