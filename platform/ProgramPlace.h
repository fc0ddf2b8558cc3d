#pragma once
// Where the running program is, and the user's home folder.
#include <filesystem>
#include <string>

namespace vesk::platform {

// The folder of the running executable; the current folder when the system does not say.
std::filesystem::path executableFolder();
// The account's home folder from the system's user database (Linux); empty when unknown.
std::string accountHome();
// The folder Windows gives each account for programs' own data (%LOCALAPPDATA%), UTF-8;
// empty when unknown, and always on Linux, where the installed marker and XDG_DATA_HOME decide.
std::string localDataFolder();
// Whether this process can make a file in the folder (Windows: made and removed at once).
bool folderWritable(const std::filesystem::path& folder);

} // namespace vesk::platform
