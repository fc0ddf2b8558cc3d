/*
 * Finds files and folders whose names may differ in case from the spelling asked for, and creates
 * folders. The overloads without a Disk hand realDisk() to those that take one. resolveSource
 * walks a relative path one component at a time through findEntry, which tries the name as given
 * before it scans the folder's listing. findFirstMatch instead scans one listing twice, exact case
 * first, and passes over folders.
 */
#include "common/FolderLookup.h"

#include <algorithm>

#include "common/AtomicFiles.h"
#include "common/PathText.h"
#include "common/ErrorText.h"
#include "common/errors.h"
#include "platform/TextPaths.h"

namespace vesk {

namespace {

// Folds only A to Z, so the bytes of multi-byte UTF-8 characters stay untouched.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

bool wildcardMatch(std::string_view pattern, std::string_view name, bool caseSensitive) {
    if (pattern.size() != name.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '?') continue;
        const char a = caseSensitive ? pattern[i] : lowerAscii(pattern[i]);
        const char b = caseSensitive ? name[i] : lowerAscii(name[i]);
        if (a != b) return false;
    }
    return true;
}

} // namespace

std::vector<std::string> folderNames(const fs::path& dir) { return namesOn(realDisk(), dir); }

bool isFolder(const fs::path& p) {
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    // A missing path is an answer, not a failure: these two codes fall through to false.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        throw FileIoError("フォルダの内容を読み込めません", pathText(p) + " (" + reasonText(ec) + ")");
    return fs::is_directory(st);
}

std::optional<fs::path> findEntry(const fs::path& dir, std::string_view name) { return findEntry(realDisk(), dir, name); }

std::optional<fs::path> findEntry(Disk& disk, const fs::path& dir, std::string_view name) {
    const fs::path exact = dir / pathFromText(std::string(name));
    platform::FileFacts facts;
    int err = 0;
    // Where the disk itself ignores case, this hit returns the caller's spelling, not the stored
    // one.
    if (disk.facts(exact, facts, err)) return exact;
    for (const std::string& n : namesOn(disk, dir))
        if (equalNoCase(n, name)) return dir / pathFromText(n);
    return std::nullopt;
}

fs::path resolveSource(const fs::path& root, std::string_view relative) { return resolveSource(realDisk(), root, relative); }

fs::path resolveSource(Disk& disk, const fs::path& root, std::string_view relative) {
    fs::path current = root;
    bool found = true;
    std::size_t start = 0;
    // For "ab/c" start goes 0, 3, 5 and the loop ends; empty parts from doubled or trailing
    // slashes are skipped.
    while (start <= relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string_view::npos) slash = relative.size();
        const std::string_view part = relative.substr(start, slash - start);
        if (!part.empty()) {
            std::optional<fs::path> hit;
            if (found) hit = findEntry(disk, current, part);
            if (hit) {
                current = *hit;
            } else {
                // Stays false from here on, so later components are appended as given without a
                // lookup.
                found = false;
                current /= pathFromText(std::string(part));
            }
        }
        start = slash + 1;
    }
    return current;
}

std::optional<fs::path> findFirstMatch(const fs::path& dir, std::string_view pattern) {
    // With "a?.txt" and the names "A1.TXT" and "a2.txt", the first pass picks "a2.txt" although
    // "A1.TXT" sorts earlier.
    const std::vector<std::string> names = folderNames(dir);
    for (const std::string& n : names)
        if (wildcardMatch(pattern, n, true) && !isFolder(dir / pathFromText(n))) return dir / pathFromText(n);
    for (const std::string& n : names)
        if (wildcardMatch(pattern, n, false) && !isFolder(dir / pathFromText(n))) return dir / pathFromText(n);
    return std::nullopt;
}

bool makeFolders(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories returns false for a folder that already exists, so the outcome is judged
    // by ec and this check.
    return !ec && fs::is_directory(dir, ec);
}
} // namespace vesk
