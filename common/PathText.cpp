/*
 * Converts between paths and UTF-8 text; the message forms normalise lexically first, so "a/./b"
 * reads "a/b", without touching the disk.
 */
#include "common/PathText.h"

#include "platform/TextPaths.h"

namespace vesk {

std::string pathText(const fs::path& p) { return platform::utf8FromPath(p.lexically_normal()); }

std::string givenText(const fs::path& p) { return platform::utf8FromPath(p); }

fs::path pathFromText(const std::string& utf8) { return platform::pathFromUtf8(utf8); }

std::string delimitedText(const fs::path& folder) {
    std::string text = givenText(folder);
    // An empty path becomes the delimiter alone; one already there is not doubled.
    if (text.empty() || text.back() != fs::path::preferred_separator) text += fs::path::preferred_separator;
    return text;
}

std::string folderText(const fs::path& folder) { return delimitedText(folder.lexically_normal()); }

} // namespace vesk
