#pragma once
// The deployment copy: the whole work tree into VESK_DS on the memory card, keeping the
// user's checks, memos and purchases on the card safe before they are replaced.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cardformat/WorkTree.h"
#include "common/settings.h"
#include "common/status.h"

namespace vesk {

namespace fs = std::filesystem;

// True when the deployment folder lies inside the work tree or is it (resolved paths).
bool deploymentInsideWorkTree(const fs::path& workTree, const fs::path& deploymentFolder);

// Throws VeskError when the deployment folder lies inside the work tree (or is it) or the
// work tree inside the deployment folder, comparing resolved paths (links followed).
void RefuseCopyIntoItself(const fs::path& workTree, const fs::path& deploymentFolder);

// Removes what an interrupted run left in a folder it writes: temporary files anywhere
// below it and empty check-file backup folders in its CheckList.
void RemoveLeftovers(const fs::path& folder);

// The deployment copy of the work tree into the deployment folder, in
// this order: plan (compare every file with the card's), free-space check, backup of the
// card's check files that hold anything (logged), write the files that differ, sync, read
// back what was written; then logs how many files were written and how many were already
// up to date. Throws on the first failure; a failed space check or a folder that cannot be
// made leaves the card's files untouched (cardChanged, when given, tells whether any file
// on the card may have been moved, removed or written when it threw).
// The backup: for every day whose check, memo or purchase file the copy is about to replace
// and whose card file holds anything, the card's three files of that day move into
// <deploymentFolder>/CheckList/Backup-<backupStamp>/ (makeBackupFolder). Returns the backup
// folder when anything was moved.
// Files of the converted parts (type) that the card holds and the work tree does not are
// removed after the backup and before the writing (logged as "削除 m 個 (y MB)"; their bytes
// count as freed in the space check); check files of such days follow the backup rule: the
// day's files move into the backup folder when one of them holds anything. Files whose names
// a conversion never writes, the backups and pellaro's colour file stay.
std::optional<fs::path> CopyWorkTree(const WorkTree& workTree, const fs::path& deploymentFolder, ConversionType type,
                                     const std::string& backupStamp, StatusSink& status, bool* cardChanged = nullptr);

} // namespace vesk
