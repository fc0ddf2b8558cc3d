#pragma once
// Paths and text (UTF-8 on every system): the one place text becomes a path, and a path's
// text for messages and comparisons.
#include <filesystem>
#include <string>

namespace vesk {

namespace fs = std::filesystem;

// Text of a path for messages, as the system gives it (UTF-8).
std::string pathText(const fs::path& p);
// Text of a path spelled exactly as given (UTF-8).
std::string givenText(const fs::path& p);

// A path from text the user typed or chose (UTF-8): the one place text becomes a path.
fs::path pathFromText(const std::string& utf8);

// Text of a folder for messages, ending with the path delimiter: as the system gives it
// (folderText), or spelled exactly as given (delimitedText).
std::string folderText(const fs::path& folder);
std::string delimitedText(const fs::path& folder);

} // namespace vesk
