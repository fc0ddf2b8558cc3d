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
    if (!makeFolders(dir)) throw FileIoError("フォルダを作成できません", pathText(dir));
    return WorkTree(dir);
}

} // namespace vesk::cli
