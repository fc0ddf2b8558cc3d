#pragma once
// UTF-8 text to a path and back: on Windows through UTF-16 (a std::string given to
// std::filesystem::path there would be read in the ANSI code page).
#include <filesystem>
#include <string>

namespace vesk::platform {

std::filesystem::path pathFromUtf8(const std::string& utf8);
std::string utf8FromPath(const std::filesystem::path& path);

} // namespace vesk::platform
