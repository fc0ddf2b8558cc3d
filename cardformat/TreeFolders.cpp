/*
 * Sorts folders by their name and entries; a VeskError from a lookup becomes nullopt or false, so
 * callers need no handler.
 */
#include "cardformat/TreeFolders.h"

#include "cardformat/DataTreeNames.h"
#include "common/errors.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"
#include "common/text.h"

namespace vesk {

std::optional<fs::path> cardTreeIn(const fs::path& folder) {
    try {
        const auto tree = findEntry(folder, kCardTreeName);
        if (tree && isFolder(*tree)) return tree;
    } catch (const VeskError&) {
    }
    return std::nullopt;
}

bool isCardRoot(const fs::path& folder) {
    try {
        // cardTreeIn handles its own errors; this try is for the CDATA lookup.
        return cardTreeIn(folder) && !findEntry(folder, kCDataFolder);
    } catch (const VeskError&) {
        return false;
    }
}

bool isConvertedTree(const fs::path& folder) {
    fs::path named = folder;
    if (named.filename().empty()) named = named.parent_path();  // given with a trailing delimiter
    // The name alone settles it before any lookup: "x/vesk_ds/" counts even when empty.
    if (upperAscii(pathText(named.filename())) == kCardTreeName) return true;
    try {
        std::error_code ec;
        return fs::is_regular_file(resolveSource(folder, kDefFile.path()), ec);
    } catch (const VeskError&) {
        return false;
    }
}

} // namespace vesk
