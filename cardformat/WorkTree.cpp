#include "cardformat/WorkTree.h"

#include "common/WorkTreeLocation.h"
#include "common/ErrorText.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"

namespace vesk {

bool WorkTree::lastConversionUnfinished() const {
    std::error_code ec;
    return fs::exists(unfinishedMark(), ec);
}

void WorkTree::markConversionUnfinished() const {
    makeFolders(root_);
    saveAtomic(unfinishedMark(), {});
}

void WorkTree::markConversionFinished() const {
    std::error_code ec;
    fs::remove(unfinishedMark(), ec);
    if (ec) throw FileIoError("ファイルを削除できません", pathText(unfinishedMark()) + " (" + reasonText(ec) + ")");
}

WorkTree defaultWorkTree(const fs::path& executableFolder) { return WorkTree(defaultWorkTreeRoot(executableFolder)); }

} // namespace vesk
