#pragma once
// Where the running program is, and the user's home folder.
#include <filesystem>
#include <string>

namespace vesk::platform {

// The folder of the running executable; the current folder when the system does not say.
std::filesystem::path executableFolder();
// The account's home folder from the system's user database (Linux); empty when unknown.
std::string accountHome();

} // namespace vesk::platform
