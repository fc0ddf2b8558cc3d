#include "cli/WorkTreeOption.h"

#include "common/errors.h"
#include "common/PathText.h"
#include "platform/ProgramPlace.h"

namespace vesk::cli {

fs::path executableFolder() { return platform::executableFolder(); }

WorkTree workTreeFor(const std::optional<std::string>& work) {
    if (!work) return defaultWorkTree(executableFolder());
    fs::path dir = fs::absolute(pathFromText(*work)).lexically_normal();
    if (dir.filename().empty()) dir = dir.parent_path();
    // Not made here: the run refuses a work tree inside its own card first, and its lock
    // makes the folder only then.
    return WorkTree(dir);
}

} // namespace vesk::cli
