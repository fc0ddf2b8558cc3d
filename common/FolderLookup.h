#pragma once
// Folders as the jobs look into them: sorted names, case-insensitive lookup of a name or a
// relative path, a first match of a '?' pattern, and making folders.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Disk.h"

namespace vesk {

namespace fs = std::filesystem;

// Names in dir, sorted. A folder that is not there has none; one that is there but cannot
// be listed (no permission, a link loop) throws FileIoError "フォルダの内容を読み込めません"
// with the folder and the system's reason.
std::vector<std::string> folderNames(const fs::path& dir);

// True when p is a folder (links followed); a link loop or a denied look-up throws as above.
bool isFolder(const fs::path& p);

// Case-insensitive lookup of one name inside dir: an exact-case match first, else the first
// case-insensitive match in byte order of the name.
std::optional<fs::path> findEntry(const fs::path& dir, std::string_view name);
std::optional<fs::path> findEntry(Disk& disk, const fs::path& dir, std::string_view name);

// A relative path (components separated by '/') looked up component by component below
// root with findEntry. Returns the real path, or root/relative spelled as given when some
// component does not exist (so a later open reports the expected name).
// Both look on the disk handed in; without one, on the system's files.
fs::path resolveSource(const fs::path& root, std::string_view relative);
fs::path resolveSource(Disk& disk, const fs::path& root, std::string_view relative);

// First name in dir (byte order) matching a pattern with '?' wildcards, ASCII letters
// compared case-insensitively; an exact-case match is preferred.
std::optional<fs::path> findFirstMatch(const fs::path& dir, std::string_view pattern);

// Creates the folder and its parents; false on failure (not reported).
bool makeFolders(const fs::path& dir);

} // namespace vesk
