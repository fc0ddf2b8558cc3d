/*
 * Puts a fault hook in front of a disk and supplies the file helpers the suites share. FaultyDisk
 * asks the hook before it passes an operation on, so a failed create, write, rename or sync never
 * reaches the inner disk. Its map from handle to final target ties the steps of one save together:
 * open fills it, write and copy look the target up, and close takes the entry out.
 */
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <stdexcept>
#include "platform/SystemFiles.h"

#include "common/TreeCopy.h"
#include "common/text.h"
#include "common/PathText.h"
#include "common/AtomicFiles.h"

namespace vesk::test {

FaultyDisk::FaultyDisk(FaultHook f, Disk& inner) : DiskFilter(inner), fault(std::move(f)) {}

bool FaultyDisk::fails(std::string_view op, const fs::path& target, int& err) {
    if (!fault || !fault(op, target)) return false;
    err = EIO;
    return true;
}

// Returns a copy made under the lock, which is free again before the hook runs; a handle that open
// did not record gives an empty path.
fs::path FaultyDisk::targetOf(Handle file) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = writing_.find(file);
    return it == writing_.end() ? fs::path() : it->second;
}

Disk::Handle FaultyDisk::open(const fs::path& path, platform::OpenFor use, int& err) {
    if (use == platform::OpenFor::ReadingUncached && readingBack) readingBack(path);
    // Only new files with a temporary name count as the start of a save; other opens go through
    // without asking the hook.
    if (use != platform::OpenFor::NewFile || !isTempFileName(path)) return DiskFilter::open(path, use, err);
    // ".vesk-tmp-<name>-<process>-<salt>-<count>" beside its target.
    std::string name = pathText(path.filename()).substr(kTempPrefix.size());
    // Cutting three times from the end keeps hyphens that belong to the name:
    // "my-list.csv-812-77-3" becomes "my-list.csv".
    for (int cut = 0; cut < 3; ++cut) name.erase(name.rfind('-'));
    const fs::path target = path.parent_path() / pathFromText(name);
    if (fails("create", target, err)) return platform::kNoFile;
    const Handle file = DiskFilter::open(path, use, err);
    if (file != platform::kNoFile) {
        std::lock_guard<std::mutex> lock(mutex_);
        writing_[file] = target;
    }
    return file;
}

long long FaultyDisk::write(Handle file, const char* bytes, std::size_t size, int& err) {
    if (fails("write", targetOf(file), err)) return -1;
    return DiskFilter::write(file, bytes, size, err);
}

long long FaultyDisk::copy(Handle from, Handle to, std::size_t size, int& err) {
    // Reported as "write" with the receiving file's target, so a hook sees the same operation
    // whichever way the bytes travel.
    if (fails("write", targetOf(to), err)) return -1;
    return DiskFilter::copy(from, to, size, err);
}

bool FaultyDisk::close(Handle file, int& err) {
    fs::path target;
    {
        // The entry goes before the real close, because the system may give the same handle value
        // to another file as soon as this one is closed.
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = writing_.find(file);
        if (it != writing_.end()) {
            target = it->second;
            writing_.erase(it);
        }
    }
    if (!target.empty() && fails("flush", target, err)) {
        // The file is really closed even when the flush is made to fail, or its descriptor would
        // stay open. The close writes its own error to a separate variable, so the caller still
        // gets EIO.
        int ignored = 0;
        DiskFilter::close(file, ignored);
        return false;
    }
    return DiskFilter::close(file, err);
}

bool FaultyDisk::rename(const fs::path& from, const fs::path& to, int& err) {
    if (fails("rename", to, err)) return false;
    return DiskFilter::rename(from, to, err);
}

bool FaultyDisk::freeSpace(const fs::path& folder, FreeSpace& s, int& err) {
    // With a free space set, the inner disk is not asked at all.
    if (!space) return DiskFilter::freeSpace(folder, s, err);
    s = *space;
    return true;
}

bool FaultyDisk::syncVolume(const fs::path& anyPathOnVolume, int& err) {
    if (fails("sync", anyPathOnVolume, err)) return false;
    return DiskFilter::syncVolume(anyPathOnVolume, err);
}

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    const fs::path base = fs::temp_directory_path();
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path p = base / ("vesk-test-" + std::to_string(vesk::platform::processId()) + "-" + std::to_string(rd() % 1000000) +
                                   "-" + std::to_string(counter++));
        std::error_code ec;
        // create_directory returns false for a folder that already exists, so a name in use leads
        // to another attempt and two objects never share a folder.
        if (fs::create_directory(p, ec)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // Error codes are used throughout because an exception leaving a destructor would end the
    // program.
    std::error_code ec;
    // Folders a test made read-only must not keep their content from being removed.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void spit(const fs::path& p, const std::string& bytes) {
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::string sjis(const std::string& utf8) { return utf8ToSjis(utf8); }

void copyTree(const fs::path& from, const fs::path& to) { writePlan(realDisk(), planTreeCopy(realDisk(), from, to)); }

// Characters that are not hex digits are skipped, so spaces are optional. "7F" gives 7, then 7 *
// 16 + 15 = 127; a single digit left at the end adds no byte.
std::string hexBytes(const std::string& hex) {
    std::string out;
    int nibbles = 0;
    unsigned value = 0;
    for (char c : hex) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else continue;
        value = value * 16 + static_cast<unsigned>(d);
        if (++nibbles == 2) {
            out.push_back(static_cast<char>(value));
            nibbles = 0;
            value = 0;
        }
    }
    return out;
}

std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out.push_back(' ');
        // Where char is signed, a byte such as 0x9A would be negative and its shifted value no
        // valid index; unsigned, it gives 9 and 10, printed "9A".
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> snapshot(const fs::path& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code ec;
    // A missing folder gives the same empty list as a folder without files.
    if (!fs::exists(dir, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file())
            files.emplace_back(fs::relative(it->path(), dir).generic_string(), slurp(it->path()));
    }
    // Directory order is unspecified, so only sorted lists can be compared with ==.
    std::sort(files.begin(), files.end());
    return files;
}

// Absolute with the system's separators: on Windows the build's /work/... is Z:\work\...,
// as the folder tree and the file dialogs spell it.
fs::path sourceDir() { return fs::absolute(fs::path(VESK_SOURCE_DIR)).make_preferred(); }

} // namespace vesk::test
