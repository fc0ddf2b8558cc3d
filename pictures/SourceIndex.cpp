/*
 * Lists a folder once into two tables, exact names and lower-cased names, so that find answers
 * from memory and tries the exact table first.
 */
#include "pictures/SourceIndex.h"

#include <algorithm>
#include <vector>

#include "common/FolderLookup.h"
#include "common/PathText.h"

namespace vesk {

namespace {
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    // Only A to Z change; the bytes of multi-byte UTF-8 characters stay as they are.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
} // namespace

SourceIndex::SourceIndex(const std::filesystem::path& dir) : dir_(dir) {
    for (const std::string& n : folderNames(dir)) {
        std::error_code kind;
        if (!std::filesystem::is_regular_file(dir / pathFromText(n), kind)) continue;  // a folder is no file
        exact_.insert(n);
        folded_.emplace(lowerAscii(n), n);  // keeps the first in byte order
    }
}

std::optional<std::filesystem::path> SourceIndex::find(std::string_view name) const {
    const std::string key(name);
    if (exact_.count(key)) return dir_ / pathFromText(key);
    // With A.PNG and a.png both listed, a.PNG finds A.PNG.
    const auto it = folded_.find(lowerAscii(name));
    if (it == folded_.end()) return std::nullopt;
    return dir_ / pathFromText(it->second);
}

} // namespace vesk
