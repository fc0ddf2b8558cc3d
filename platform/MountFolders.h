#pragma once
// The folders where removable volumes (memory cards) appear: /media, /run/media and /mnt on
// Linux where they exist; the drive roots on Windows.
#include <string>
#include <vector>

namespace vesk::platform {

std::vector<std::string> mountFolders();  // UTF-8

} // namespace vesk::platform
