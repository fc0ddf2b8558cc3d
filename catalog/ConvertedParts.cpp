/*
 * Clears from the work tree the files that a conversion of the given type writes anew. The
 * matching names are gathered first, then the files are deleted, and last the folders this left
 * empty are removed. A file that cannot be deleted ends the clearing with an error, while a folder
 * that cannot be removed is passed over.
 */
#include "catalog/ConvertedParts.h"

#include <algorithm>

#include "common/ErrorText.h"
#include "common/errors.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"

namespace vesk {

bool convertsPart(ConversionType type, TreePart part) {
    switch (part) {
    case TreePart::Data: return type != ConversionType::PicturesOnly;
    case TreePart::Pictures: return type != ConversionType::DataOnly;
    case TreePart::None: return false;
    }
    return false;
}

bool convertsName(ConversionType type, const std::string& relative) {
    return convertsPart(type, partWritten(relative));
}

std::vector<std::string> convertedFilesIn(const fs::path& root, ConversionType type) {
    // Every name a conversion writes is a file in a folder of the tree's root.
    std::vector<std::string> found;
    std::error_code ec;
    for (const std::string& folder : folderNames(root)) {
        const fs::path sub = root / pathFromText(folder);
        // symlink_status does not follow links, so a linked folder is skipped and its contents are
        // never listed for deletion.
        if (!fs::is_directory(fs::symlink_status(sub, ec))) continue;
        for (const std::string& name : folderNames(sub)) {
            const std::string relative = folder + "/" + name;
            if (convertsName(type, relative) && fs::is_regular_file(fs::symlink_status(sub / pathFromText(name), ec)))
                found.push_back(relative);
        }
    }
    return found;
}

void removeFile(const fs::path& path) {
    std::error_code ec;
    // A file that is already gone sets no error, so it does not count as a failure.
    fs::remove(path, ec);
    if (ec) throw FileIoError("ファイルを削除できません", pathText(path) + " (" + reasonText(ec) + ")");
}

void removeEmptiedFolders(const fs::path& root, const std::vector<std::string>& removed,
                          const std::vector<fs::path>& kept) {
    std::error_code ec;
    for (const std::string& relative : removed) {
        const fs::path folder = (root / pathFromText(relative)).parent_path();
        if (std::find(kept.begin(), kept.end(), folder) != kept.end()) continue;
        // A folder comes up once for each file removed from it. After it is gone, is_empty returns
        // false and the repeat does nothing.
        if (fs::is_empty(folder, ec)) fs::remove(folder, ec);
    }
}

void ClearConvertedParts(const WorkTree& workTree, ConversionType type) {
    const std::vector<std::string> files = convertedFilesIn(workTree.root(), type);
    for (const std::string& relative : files) removeFile(workTree.root() / pathFromText(relative));
    removeEmptiedFolders(workTree.root(), files, workTree.convertedFolders());
}

} // namespace vesk
