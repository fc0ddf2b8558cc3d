/*
 * Offers those of three usual mount parents that exist as folders; a failed check counts as absent
 * and doesn't throw.
 */
#include "platform/MountFolders.h"

#include <filesystem>
#include <initializer_list>

namespace vesk::platform {

std::vector<std::string> mountFolders() {
    std::vector<std::string> found;
    for (const char* mounts : {"/media", "/run/media", "/mnt"}) {
        std::error_code ec;
        if (std::filesystem::is_directory(mounts, ec)) found.emplace_back(mounts);
    }
    return found;
}

} // namespace vesk::platform
