#pragma once
// The deployment copy: the whole work tree into VESK_DS on the memory card, keeping the
// user's checks, memos and purchases on the card safe before they are replaced.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cardformat/WorkTree.h"
#include "common/TreeCopy.h"
#include "common/settings.h"
#include "common/StopToken.h"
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
void RemoveLeftovers(Disk& disk, const fs::path& folder);

// The card's mark of a copy that has not ended well, VESK_DS/.vesk-incomplete (kIncompleteMark):
// the copy makes it before it changes the card's first file, and the conversion run removes
// it once the copy and its card check have ended well; the card check reports it.
fs::path incompleteMarkOf(const fs::path& deploymentFolder);
// Makes the mark (an empty file) and syncs the card; cardIncomplete, when given, is set once the
// mark may be on the card.
void markCardIncomplete(Disk& disk, const fs::path& deploymentFolder, bool* cardIncomplete = nullptr);
// Removes the mark when the card holds it, and syncs the card. A failure throws FileIoError.
void markCardComplete(Disk& disk, const fs::path& deploymentFolder);

// The deployment copy in three parts: the survey reads the work tree and the card, the plan
// decides from the survey alone what the copy writes, moves aside and removes (no file is
// touched, so it is tested without a disk), and its application carries the plan out.

// A card file of the converted parts that the work tree lacks: its name below the card's
// tree ('/' separators) and its size (0 when it cannot be read).
struct CardFile {
    std::string name;
    std::uintmax_t size = 0;
};

// What the copy finds before it decides anything.
struct CardSurvey {
    CopyPlan tree;                 // the work tree compared file by file with the card (planTreeCopy)
    fs::path unfinishedMark;       // the work tree's mark of an unfinished conversion: never copied
    std::vector<CardFile> stale;   // the card's files of the converted parts that the work tree lacks, sorted
    // The card's check, memo and purchase files (names below the card's tree) that hold
    // anything the user made: of each day, the first found among those the copy would
    // replace (files that differ, in the listing's order), then among the stale ones. The
    // day's other files are not read.
    std::set<std::string> holdingUserData;
};

// Reads what the plan needs: the work tree listed and compared with the deployment folder
// (which must exist), the card's files of the parts a conversion of this type writes, and
// the check files of those that hold anything, all on the disk. Writes nothing.
CardSurvey surveyCard(Disk& disk, const WorkTree& workTree, const fs::path& deploymentFolder, ConversionType type);

// What the copy will do, decided before it changes anything.
struct DeploymentPlan {
    // Every file of the work tree but the mark, in the listing's order: written (write) or
    // already on the card; freedBytes counts the removed files.
    CopyPlan copy;
    // Days whose check, memo and purchase files on the card move into the backup folder
    // first, in the order found; those files are then all written anew.
    std::vector<int> backupDays;
    // Stale card files removed before the writing (names below the card's tree), sorted.
    std::vector<std::string> removals;
};

// The plan of a survey. Check files about to be replaced that hold the user's marks are
// moved aside with the other two files of their day (the backup keeps them, so replacing
// them frees nothing); stale check files go the same way when one file of their day holds
// anything, else they are removed with the other stale files.
DeploymentPlan planDeployment(const CardSurvey& survey);

// True when carrying the plan out changes a file on the card (moves, removes or writes one).
bool changesCard(const DeploymentPlan& plan);

// Carries the plan out, in this order: free-space check, the card's folders, the card's mark
// of an unfinished copy when the plan changes any file (markCardIncomplete), backup of the
// days' check files (logged), removal of the stale files and the folders they leave empty,
// the writing of the files that differ, each made to reach the card piece by piece (the
// last awaited before its rename), the volume's sync and the read-back; then logs how many files were written, how
// many were already up to date and how many were removed. The writes, syncs and read-back
// run on a worker thread (common/BackgroundWork.h) that polls stop between pieces, while
// this thread shows the bytes the card keeps (the bar's position and its text
// "x.x MB / y.y MB", with the time left after a while, common/ProgressText.h) and pumps the
// status every 20 ms. Throws on the first failure; a failed space check or a folder that
// cannot be made leaves the card's files untouched. cardIncomplete, when given, tells
// whether the card's tree may be incomplete when it threw: from the first change on the
// card until every file is written and the volume synced (a stop during the read-back leaves a
// complete card; a read-back that finds a difference does not).
// The backup goes into <card>/CheckList/Backup-<backupStamp>/ (makeBackupFolder); returns it
// when anything was moved.
// The space check, the copy, its sync and read-back go through the disk.
std::optional<fs::path> applyDeployment(Disk& disk, const DeploymentPlan& plan, const std::string& backupStamp,
                                        StatusSink& status, bool* cardIncomplete = nullptr,
                                        const StopToken& stop = StopToken::never());

// The deployment copy of the work tree into the deployment folder: makes the folder, then
// surveys (on a worker thread, the bar's text "カードの内容と比べています"), plans and applies
// (above). Files of the converted parts (type) that the card holds and the work tree does
// not are removed (logged as "削除 m 個 (y MB)"; their bytes count as freed in the space
// check); files whose names a conversion never writes, the backups and pellaro's colour file
// stay.
std::optional<fs::path> CopyWorkTree(Disk& disk, const WorkTree& workTree, const fs::path& deploymentFolder,
                                     ConversionType type, const std::string& backupStamp, StatusSink& status,
                                     bool* cardIncomplete = nullptr, const StopToken& stop = StopToken::never());

} // namespace vesk
