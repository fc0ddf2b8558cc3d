#include "cli/WorkTreeOption.h"

#include "common/errors.h"
#include "common/files.h"

namespace vesk::cli {

fs::path executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path();
    return exe.parent_path();
}

WorkTree workTreeFor(const std::optional<std::string>& work) {
    if (!work) return defaultWorkTree(executableFolder());
    fs::path dir = fs::absolute(*work).lexically_normal();
    if (dir.filename().empty()) dir = dir.parent_path();
    // Not made here: the run refuses a work tree inside its own card first, and its lock
    // makes the folder only then.
    return WorkTree(dir);
}

} // namespace vesk::cli
