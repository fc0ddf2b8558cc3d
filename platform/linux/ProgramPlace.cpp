/*
 * Finds the program's folder through the /proc/self/exe link, falling back to the current folder,
 * and the home folder from the account database by real user id, not from HOME. An empty string
 * means there is none to offer.
 */
#include "platform/ProgramPlace.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace vesk::platform {

std::filesystem::path executableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

std::string accountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

std::string localDataFolder() { return {}; }

bool folderWritable(const std::filesystem::path& folder) { return ::access(folder.c_str(), W_OK) == 0; }

} // namespace vesk::platform
