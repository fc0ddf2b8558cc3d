/*
 * Converts text between UTF-8 and UTF-16 with the Windows API and builds paths from it and text
 * out of them. Both converters call the API twice: with no buffer, to learn the length, then to
 * fill a string of that size. The length is passed explicitly, so no terminator is counted.
 */
#include "platform/TextPaths.h"

#include <windows.h>

#include "platform/windows/Wide.h"

namespace vesk::platform {

std::wstring wideFromUtf8(std::string_view utf8) {
    // Has to come first: the API reports a length of 0 as an error.
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// Typed or chosen text may spell the separator either way; paths shown to the user use
// Windows' own.
std::filesystem::path pathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(wideFromUtf8(utf8)).make_preferred();
}

std::string utf8FromPath(const std::filesystem::path& path) { return utf8FromWide(path.native()); }

} // namespace vesk::platform
