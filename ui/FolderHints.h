#pragma once
// The line under a folder page's box while the chosen folder plainly does not fit its job.
// Only a hint: the next button follows the box as before, and the runs keep their own
// refusals.
#include <filesystem>
#include <string>

#include "cardformat/WorkTree.h"

namespace vesk::ui {

enum class FolderUse {
    CatalogSource,       // holds CDATA/C??DEF.TXT
    CatalogDestination,  // gets VESK_DS made inside it
    ImportDestination,   // the card's VESK_DS, which gets CheckList
    ExportSource,        // the card's VESK_DS, read by the export
    Other,               // no hint
};

// The hint for a chosen folder, empty when none applies (or the folder cannot be read).
std::string folderHint(FolderUse use, const std::filesystem::path& folder, const WorkTree& workTree);

} // namespace vesk::ui
