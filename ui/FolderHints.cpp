#include "ui/FolderHints.h"

#include <exception>

#include "catalog/DeploymentCopy.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"

namespace vesk::ui {

namespace {

const char* const kDeploymentName = "VESK_DS";

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool holdsFile(const fs::path& folder, std::string_view relative) {
    std::error_code ec;
    return fs::is_regular_file(resolveSource(folder, relative), ec);
}

bool holdsDefinitionText(const fs::path& folder) {
    const auto cdata = findEntry(folder, "CDATA");
    return cdata && isFolder(*cdata) && findFirstMatch(*cdata, "C??DEF.TXT");
}

// A card's root: it holds the VESK_DS folder.
bool holdsDeploymentFolder(const fs::path& folder) {
    const auto deploy = findEntry(folder, kDeploymentName);
    return deploy && isFolder(*deploy);
}

// A converted data tree: VESK_DS itself, or a folder holding CDATA/DEF.dat.
bool isConvertedData(const fs::path& folder) {
    return sameNameIgnoringCase(pathText(folder.filename()), kDeploymentName) || holdsFile(folder, "CDATA/DEF.dat");
}

std::string hint(FolderUse use, const fs::path& folder, const WorkTree& workTree) {
    const std::string sep(1, fs::path::preferred_separator);
    switch (use) {
    case FolderUse::CatalogSource:
        if (!holdsDefinitionText(folder)) return "このフォルダには CDATA" + sep + "C??DEF.TXT がありません";
        break;
    case FolderUse::CatalogDestination:
        if (deploymentInsideWorkTree(workTree.root(), folder / kDeploymentName))
            return "このフォルダは作業フォルダの中にあります";
        if (isConvertedData(folder)) return "このフォルダは変換済みデータのフォルダです。その上のフォルダを選んでください";
        break;
    case FolderUse::ImportDestination:
        if (holdsDeploymentFolder(folder)) return "カードの VESK_DS フォルダを選んでください";
        break;
    case FolderUse::ExportSource:
        if (!holdsFile(folder, "CDATA/DEF.dat")) return "カードの VESK_DS フォルダを選んでください";
        break;
    case FolderUse::Other: break;
    }
    return {};
}

} // namespace

std::string folderHint(FolderUse use, const fs::path& folder, const WorkTree& workTree) {
    if (folder.empty()) return {};
    try {
        return hint(use, folder, workTree);
    } catch (const std::exception&) {
        return {};  // a folder that cannot be read: the run says why
    }
}

} // namespace vesk::ui
