#pragma once
// The work tree of a vesk-cli command: the --work folder, or the default beside the
// executable (the same one the wizard uses).
#include <filesystem>
#include <optional>
#include <string>

#include "cardformat/WorkTree.h"

namespace vesk::cli {

namespace fs = std::filesystem;

fs::path executableFolder();

// work: the --work folder, or nothing for the default. The folder is not made here: a run
// that writes there makes it once it has checked it may.
WorkTree workTreeFor(const std::optional<std::string>& work);

} // namespace vesk::cli
