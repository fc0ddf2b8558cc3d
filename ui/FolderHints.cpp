/*
 * Tests a chosen folder against the job it is meant for and gives a line of text when it does not
 * fit. folderHint handles the empty path and exceptions, while hint picks the test by FolderUse.
 */
#include "ui/FolderHints.h"

#include <exception>

#include "cardformat/DataTreeNames.h"
#include "cardformat/TreeFolders.h"
#include "catalog/DeploymentCopy.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"

namespace vesk::ui {

namespace {

// The error_code overload makes a missing file answer false instead of throwing.
bool holdsFile(const fs::path& folder, std::string_view relative) {
    std::error_code ec;
    return fs::is_regular_file(resolveSource(folder, relative), ec);
}

// The order matters: cdata is dereferenced only after it is known to be found.
bool holdsDefinitionText(const fs::path& folder) {
    const auto cdata = findEntry(folder, "CDATA");
    return cdata && isFolder(*cdata) && findFirstMatch(*cdata, "C??DEF.TXT");
}

std::string hint(FolderUse use, const fs::path& folder, const WorkTree& workTree) {
    const std::string sep(1, fs::path::preferred_separator);
    switch (use) {
    case FolderUse::CatalogSource:
        if (!holdsDefinitionText(folder)) return "このフォルダには CDATA" + sep + "C??DEF.TXT がありません";
        break;
    case FolderUse::CatalogDestination:
        // Tests the tree that would be made inside the folder, not the folder itself.
        if (deploymentInsideWorkTree(workTree.root(), folder / kCardTreeName))
            return "このフォルダは作業フォルダの中にあります";
        if (isConvertedTree(folder)) return "このフォルダは変換済みデータのフォルダです。その上のフォルダを選んでください";
        break;
    case FolderUse::ImportDestination:
        if (isCardRoot(folder)) return "カードの VESK_DS フォルダを選んでください";
        break;
    case FolderUse::ExportSource:
        if (!holdsFile(folder, kDefFile.path())) return "カードの VESK_DS フォルダを選んでください";
        break;
    case FolderUse::Other: break;
    }
    return {};
}

} // namespace

std::string folderHint(FolderUse use, const fs::path& folder, const WorkTree& workTree) {
    // An empty box is no choice yet, so it gets no complaint.
    if (folder.empty()) return {};
    try {
        return hint(use, folder, workTree);
    } catch (const std::exception&) {
        return {};  // a folder that cannot be read: the run says why
    }
}

} // namespace vesk::ui
