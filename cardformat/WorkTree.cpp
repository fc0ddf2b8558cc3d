/*
 * Keeps the state of the last data conversion as the mere presence of an empty mark file, which an
 * interrupted run leaves behind.
 */
#include "cardformat/WorkTree.h"

#include "common/WorkTreeLocation.h"
#include "common/ErrorText.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"

namespace vesk {

bool WorkTree::lastConversionUnfinished(Disk& disk) const {
    platform::FileFacts facts;
    int err = 0;
    return disk.facts(unfinishedMark(), facts, err);
}

void WorkTree::markConversionUnfinished(Disk& disk) const {
    // On a first run the root may not exist yet, and the mark lies below it.
    disk.makeFolders(root_);
    saveAtomic(disk, unfinishedMark(), {});
}

void WorkTree::markConversionFinished(Disk& disk) const {
    platform::FileFacts facts;
    int err = 0;
    // Without a mark there is nothing to do, so a repeated call is harmless.
    if (!disk.facts(unfinishedMark(), facts, err)) return;
    if (!disk.remove(unfinishedMark())) throw FileIoError("ファイルを削除できません", pathText(unfinishedMark()));
}

WorkTree defaultWorkTree(const fs::path& executableFolder) { return WorkTree(defaultWorkTreeRoot(executableFolder)); }

} // namespace vesk
