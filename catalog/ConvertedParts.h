#pragma once
// The parts of the data tree a conversion writes (the data part, the picture part or both)
// and the clearing of those parts from the work tree before the job writes them anew, so
// that no file of an earlier conversion is left among the new ones.
#include <filesystem>
#include <string>
#include <vector>

#include "cardformat/DataTreeNames.h"
#include "cardformat/WorkTree.h"
#include "common/settings.h"

namespace vesk {

namespace fs = std::filesystem;

// True when a conversion of this type writes that part.
bool convertsPart(ConversionType type, TreePart part);

// True when a conversion of this type writes a file of that name (relative to the tree's
// root, '/' separators).
bool convertsName(ConversionType type, const std::string& relative);

// The files below root (relative names, sorted) whose names a conversion of this type
// writes. A folder that cannot be listed throws FileIoError "フォルダの内容を読み込めません".
std::vector<std::string> convertedFilesIn(const fs::path& root, ConversionType type);

// Removes a file; one that cannot be removed throws FileIoError naming it.
void removeFile(const fs::path& path);

// Removes the folders of the removed files (relative to root) that are left empty, but
// those in kept.
void removeEmptiedFolders(const fs::path& root, const std::vector<std::string>& removed,
                          const std::vector<fs::path>& kept);

// Removes from the work tree every file whose name a conversion of this type writes, and
// the folders that leaves empty (but the folders every conversion makes). Nothing else is
// touched.
void ClearConvertedParts(const WorkTree& workTree, ConversionType type);

} // namespace vesk
