/*
 * Carries out one set of file operations in two ways: on the system's files through the platform
 * functions, and on a tree kept in maps under one mutex. On the system's files, a path renamed
 * without a flush may be noted, and syncVolume later flushes the noted files one by one where the
 * platform cannot flush a whole volume. In memory, paths become normalized text keys; open hands
 * out a number tied to a key, and read, write and close look that number up again. A filter on top
 * can end a run between two files by throwing.
 */
#include "common/Disk.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "common/PathText.h"
#include "common/StopToken.h"
#include "platform/TextPaths.h"

namespace vesk {

// Keeps an unknown amount apart from a full volume: available 0 with measured true gives 0, with
// measured false it gives nullopt.
std::optional<std::uintmax_t> FreeSpace::known() const {
    if (!measured) return std::nullopt;
    return available;
}

// MemoryDisk inherits this version, so a copy on it moves no bytes and answers EOPNOTSUPP.
long long Disk::copy(Handle, Handle, std::size_t, int& err) {
    err = EOPNOTSUPP;
    return -1;
}

// --- RealDisk ---

Disk::Handle RealDisk::open(const fs::path& path, platform::OpenFor use, int& err) {
    return platform::openFile(path, use, err);
}

long long RealDisk::read(Handle file, char* buffer, std::size_t size, int& err) {
    return platform::readSome(file, buffer, size, err);
}

long long RealDisk::write(Handle file, const char* bytes, std::size_t size, int& err) {
    return platform::writeSome(file, bytes, size, err);
}

long long RealDisk::copy(Handle from, Handle to, std::size_t size, int& err) {
    return platform::systemCopy(from, to, size, err);
}

bool RealDisk::flush(Handle file, int& err) { return platform::flushFile(file, err); }

bool RealDisk::startFlush(Handle file, std::uint64_t offset, std::uint64_t size, int& err) {
    return platform::startFlushRange(file, offset, size, err);
}

bool RealDisk::waitFlush(Handle file, std::uint64_t offset, std::uint64_t size, int& err) {
    return platform::waitFlushRange(file, offset, size, err);
}

bool RealDisk::close(Handle file, int& err) { return platform::closeWrittenFile(file, err); }

bool RealDisk::rename(const fs::path& from, const fs::path& to, int& err) { return platform::replaceFile(from, to, err); }

bool RealDisk::remove(const fs::path& path) {
    if (platform::removeFile(path)) return true;
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder is not taken for a folder here.
    // fs::remove deletes a folder only when it is empty; a full one sets ec and gives false.
    return fs::is_directory(fs::symlink_status(path, ec)) && fs::remove(path, ec);
}

bool RealDisk::makeFolders(const fs::path& folder) {
    std::error_code ec;
    // The return value is no use here: create_directories also returns false when the folder
    // already exists. Success is read from ec and from a second look at the path.
    fs::create_directories(folder, ec);
    return !ec && fs::is_directory(folder, ec);
}

bool RealDisk::list(const fs::path& folder, std::vector<std::string>& names, int& err) {
    names.clear();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // increment(ec) reports a failure through ec instead of throwing, so a folder that becomes
    // unreadable halfway ends the loop and is handled below, where the partial list is dropped.
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec))
        names.push_back(platform::utf8FromPath(it->path().filename()));
    if (ec) {
        err = platform::errnoOf(ec);
        // A file standing in the folder's place is reported like a missing folder, so callers have
        // one case to handle for "no such folder".
        if (ec == std::errc::not_a_directory) err = ENOENT;
        names.clear();
        return false;
    }
    // The system returns entries in no fixed order; sorting makes runs over the same folder
    // repeatable.
    std::sort(names.begin(), names.end());
    return true;
}

bool RealDisk::facts(const fs::path& path, platform::FileFacts& facts, int& err) {
    return platform::factsOf(path, facts, err);
}

bool RealDisk::freeSpace(const fs::path& folder, FreeSpace& space, int& err) {
    std::uintmax_t total = 0;
    if (!platform::freeSpace(folder, space.available, space.blockSize, total, err)) return false;
    // A total of 0 marks the figures as unmeasured, and known() then returns nullopt whatever
    // available holds.
    space.measured = total > 0;
    return true;
}

bool RealDisk::syncVolume(const fs::path& anyPathOnVolume, int& err) {
    if (platform::flushesVolume()) return platform::flushVolume(anyPathOnVolume, err);
    std::vector<fs::path> files;
    {
        std::lock_guard<std::mutex> lock(unflushedMutex_);
        // Takes the whole list in one step, so the slow flushes below run without the lock. A path
        // added by another thread meanwhile waits for the next call.
        files.swap(unflushed_);
    }
    for (const fs::path& file : files) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;  // removed or replaced by a folder since
        if (!platform::flushFileAt(file, err)) return false;
    }
    return true;
}

void RealDisk::writtenUnsynced(const fs::path& target) {
    // Where a whole volume can be flushed, syncVolume never reads the list, so noting paths would
    // only let it grow.
    if (platform::flushesVolume()) return;
    std::lock_guard<std::mutex> lock(unflushedMutex_);
    unflushed_.push_back(target);
}

Disk& realDisk() {
    static RealDisk disk;
    return disk;
}

// --- MemoryDisk ---

std::string MemoryDisk::key(const fs::path& p) {
    // Different spellings of a path must meet in one map entry: "a/x/../b/" normalizes to "a/b/",
    // and the loop then drops the trailing slash to give "a/b". A lone "/" is kept.
    std::string k = p.lexically_normal().generic_string();
    while (k.size() > 1 && k.back() == '/') k.pop_back();
    return k;
}

bool MemoryDisk::folderHeld(const std::string& k) const {
    // The top of the tree exists without being in folders_: "" is the parent of a relative name
    // such as "a", "/" that of "/a", and "." the current folder.
    return k.empty() || k == "/" || k == "." || folders_.count(k) > 0;
}

namespace {
// "a/b" gives "a", "/a" gives "/" and "a" gives "". Repeated calls therefore end at a key
// folderHeld accepts, which is what stops the loop in makeFolders.
std::string parentKey(const std::string& k) {
    const std::size_t slash = k.rfind('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return k.substr(0, slash);
}
} // namespace

Disk::Handle MemoryDisk::open(const fs::path& path, platform::OpenFor use, int& err) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string k = key(path);
    Open entry{k, 0, false};
    if (use == platform::OpenFor::NewFile) {
        if (files_.count(k) || folders_.count(k)) {
            err = EEXIST;
            return platform::kNoFile;
        }
        if (!folderHeld(parentKey(k))) {
            err = ENOENT;
            return platform::kNoFile;
        }
        // Creates the empty entry at once, so the file is visible to list and facts before its
        // first write, and a second NewFile open of the same path fails with EEXIST.
        files_[k];
        entry.writing = true;
    } else if (!files_.count(k)) {
        err = folders_.count(k) ? EISDIR : ENOENT;
        return platform::kNoFile;
    }
    // Numbers only count up and are not handed out again after close, so a stale handle fails with
    // EBADF instead of reaching another file.
    const Handle h = next_++;
    open_[h] = entry;
    return h;
}

long long MemoryDisk::read(Handle file, char* buffer, std::size_t size, int& err) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = open_.find(file);
    const auto f = it == open_.end() ? files_.end() : files_.find(it->second.path);
    if (f == files_.end()) {
        err = EBADF;
        return -1;
    }
    // The inner min keeps the unsigned subtraction from wrapping when the position lies past the
    // end. With 10 bytes held, position 8 and size 4, n is 2; the next call gets 0, the end of the
    // file.
    const std::size_t n = std::min(size, f->second.size() - std::min(f->second.size(), it->second.at));
    std::memcpy(buffer, f->second.data() + it->second.at, n);
    it->second.at += n;
    return static_cast<long long>(n);
}

long long MemoryDisk::write(Handle file, const char* bytes, std::size_t size, int& err) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = open_.find(file);
    const auto f = it == open_.end() ? files_.end() : files_.find(it->second.path);
    if (f == files_.end() || !it->second.writing) {
        err = EBADF;
        return -1;
    }
    // Writes go to the end of the file; the position in the open entry serves reading only.
    f->second.append(bytes, size);
    return static_cast<long long>(size);
}

bool MemoryDisk::flush(Handle file, int& err) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The bytes are already in the map, so a flush only checks that the handle is open.
    if (open_.count(file)) return true;
    err = EBADF;
    return false;
}

bool MemoryDisk::close(Handle file, int& err) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (open_.erase(file)) return true;
    err = EBADF;
    return false;
}

bool MemoryDisk::rename(const fs::path& from, const fs::path& to, int& err) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string a = key(from), b = key(to);
    const auto f = files_.find(a);
    if (f == files_.end()) {
        err = ENOENT;
        return false;
    }
    if (folders_.count(b)) {
        err = EISDIR;
        return false;
    }
    if (!folderHeld(parentKey(b))) {
        err = ENOENT;
        return false;
    }
    // The bytes are moved out before the erase, which makes the iterator invalid. This order also
    // keeps the content when both paths have the same key.
    std::string bytes = std::move(f->second);
    files_.erase(f);
    files_[b] = std::move(bytes);
    return true;
}

bool MemoryDisk::remove(const fs::path& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string k = key(path);
    if (files_.erase(k)) return true;
    if (!folders_.count(k)) return false;
    // The slash matters: for "a", the prefix "a/" matches "a/b" but not "ab". Keys are sorted, so
    // the first one not less than the prefix shows whether anything lies below.
    const std::string below = k + "/";
    const auto holdsAny = [&](const auto& set) {
        const auto it = set.lower_bound(below);
        return it != set.end() && it->first.compare(0, below.size(), below) == 0;
    };
    const auto folderBelow = folders_.lower_bound(below);
    if (holdsAny(files_) || (folderBelow != folders_.end() && folderBelow->compare(0, below.size(), below) == 0))
        return false;
    folders_.erase(k);
    return true;
}

bool MemoryDisk::makeFolders(const fs::path& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Works upwards from the deepest folder to the first one held. With "a" present, "a/b/c" adds
    // "a/b/c", then "a/b", and stops.
    for (std::string k = key(folder); !folderHeld(k); k = parentKey(k)) {
        if (files_.count(k)) return false;
        folders_.insert(k);
    }
    return true;
}

bool MemoryDisk::list(const fs::path& folder, std::vector<std::string>& names, int& err) {
    std::lock_guard<std::mutex> lock(mutex_);
    names.clear();
    const std::string k = key(folder);
    if (!folderHeld(k)) {
        err = files_.count(k) ? ENOTDIR : ENOENT;
        return false;
    }
    // The top keys need their own prefixes: "" and "." stand for relative names without a prefix,
    // and "/" plus another slash would match nothing.
    const std::string below = k.empty() || k == "." ? "" : k == "/" ? "/" : k + "/";
    // Keeps direct children only: for folder "a", "a/b" yields "b", while "a/b/c" leaves "b/c" and
    // is skipped.
    const auto direct = [&](const std::string& entry) {
        if (entry.compare(0, below.size(), below) != 0 || entry.size() == below.size()) return;
        const std::string rest = entry.substr(below.size());
        if (rest.find('/') == std::string::npos) names.push_back(rest);
    };
    for (const auto& f : files_) direct(f.first);
    for (const std::string& d : folders_) direct(d);
    std::sort(names.begin(), names.end());
    return true;
}

bool MemoryDisk::facts(const fs::path& path, platform::FileFacts& facts, int& err) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string k = key(path);
    facts = {};
    facts.volume = 1;
    // The same key gives the same index, so two spellings of one path compare as the same file.
    facts.index = std::hash<std::string>{}(k);
    if (const auto f = files_.find(k); f != files_.end()) {
        facts.regular = true;
        facts.size = f->second.size();
        return true;
    }
    if (folderHeld(k)) {
        facts.folder = true;
        return true;
    }
    err = ENOENT;
    return false;
}

bool MemoryDisk::freeSpace(const fs::path&, FreeSpace& s, int&) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Reports the public space member as set; stored files do not reduce it.
    s = space;
    return true;
}

bool MemoryDisk::syncVolume(const fs::path&, int&) { return true; }

void MemoryDisk::put(const fs::path& path, std::string bytes) {
    // Must come before the lock: makeFolders takes the same non-recursive mutex itself.
    makeFolders(path.parent_path());
    std::lock_guard<std::mutex> lock(mutex_);
    files_[key(path)] = std::move(bytes);
}

std::string MemoryDisk::bytesOf(const fs::path& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto f = files_.find(key(path));
    return f == files_.end() ? std::string() : f->second;
}

bool MemoryDisk::holds(const fs::path& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return files_.count(key(path)) > 0;
}

std::map<std::string, std::string> MemoryDisk::filesBelow(const fs::path& folder) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Files at every depth below the folder form one contiguous run in the sorted map. For "card",
    // the key "card/x/y" is returned as "x/y".
    const std::string below = key(folder) + "/";
    std::map<std::string, std::string> found;
    for (auto it = files_.lower_bound(below); it != files_.end() && it->first.compare(0, below.size(), below) == 0; ++it)
        found.emplace(it->first.substr(below.size()), it->second);
    return found;
}

void MemoryDisk::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    files_.clear();
    folders_.clear();
    // Handles still open become invalid too, and next_ keeps counting, so they cannot match files
    // opened later.
    open_.clear();
}

// --- StoppingDisk ---

void StoppingDisk::fileBoundary() {
    // Checked before passing the call on, so the inner disk hears of a boundary only if the run
    // continues past it.
    stop_.throwIfRequested();
    DiskFilter::fileBoundary();
}

} // namespace vesk
