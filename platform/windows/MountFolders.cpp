/*
 * Turns the system's drive bit mask into root paths in letter order: bit 2 set gives C:\.
 */
#include "platform/MountFolders.h"

#include <windows.h>

namespace vesk::platform {

std::vector<std::string> mountFolders() {
    std::vector<std::string> found;
    const DWORD drives = GetLogicalDrives();
    for (int i = 0; i < 26; ++i)
        if (drives & (1u << i)) found.push_back(std::string(1, static_cast<char>('A' + i)) + ":\\");
    return found;
}

} // namespace vesk::platform
