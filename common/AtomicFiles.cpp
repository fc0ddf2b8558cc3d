/*
 * Puts new content in a temporary file next to its target and swaps it in by rename. ReplacingFile
 * opens that file in its constructor, takes bytes through write, writeNow or copyFrom, and gives
 * it the target's name in commit. An open fd_ marks the file as unfinished: fail, commit and the
 * destructor go by it to decide who closes and removes. Three counters, kept_ <= started_ <=
 * written_, follow the bytes passed through writeOut on their way to the device. The free
 * functions read, look up and list files, and clear away temporary files left behind.
 */
#include "common/AtomicFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <random>

#include "common/PathText.h"
#include "common/ErrorText.h"
#include "common/errors.h"
#include "platform/SystemFiles.h"

namespace vesk {

namespace {

// The counter separates names within a process, the process id and salt those of different
// processes. For x.csv, process 812 and salt 1234567 the first name is
// .vesk-tmp-x.csv-812-34567-0, and the next file's ends in -1.
std::string tempNameFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    return std::string(kTempPrefix) + pathText(target.filename()) + "-" + std::to_string(platform::processId()) + "-" +
           std::to_string(salt % 100000) + "-" + std::to_string(counter++);
}


// Copies the rest of from into to; false with err set on failure.
bool copyFileContent(Disk& disk, Disk::Handle from, Disk::Handle to, int& err) {
    // Once cleared this stays false, so the system copy is not tried again for each piece. No
    // offset is passed either way: both go on from the handles' own positions.
    bool systemCopy = true;
    std::vector<char> buffer(1 << 16);
    while (true) {
        long long n;
        if (systemCopy) {
            n = disk.copy(from, to, 1 << 20, err);
            if (n < 0 && err == EOPNOTSUPP) {
                systemCopy = false;  // another file system, an old kernel or none: copy through memory
                continue;
            }
        } else {
            n = disk.read(from, buffer.data(), buffer.size(), err);
            // A write may take less than offered: of 65536 bytes read and 40000 written, the next
            // turn offers the 25536 from offset 40000. With n zero or negative the loop is skipped
            // and the checks below decide.
            for (long long done = 0; done < n;) {
                const long long w = disk.write(to, buffer.data() + done, static_cast<std::size_t>(n - done), err);
                if (w < 0) return false;
                done += w;
            }
        }
        if (n == 0) return true;
        if (n < 0) return false;
    }
}

} // namespace


ReplacingFile::ReplacingFile(Disk& disk, const fs::path& target)
    : disk_(disk), target_(target), targetText_(pathText(target)) {
    // A bare file name has an empty parent; "." keeps the temporary file in the target's own
    // folder, so the rename stays within one file system.
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    temp_ = dir / tempNameFor(target);
    // This may throw, and a constructor that throws gets no destructor call, so it has to come
    // before the temporary file exists.
    disk_.fileBoundary();  // nothing of this file is written yet
    int err = 0;
    fd_ = disk_.open(temp_, platform::OpenFor::NewFile, err);
    if (fd_ == platform::kNoFile)
        throw FileIoError("ファイルを作成できません", targetText_ + " (" + reasonText(err) + ")");
}

// After commit or fail fd_ is kNoFile and nothing is left to do. Errors are dropped here because
// the destructor may be running during another exception.
ReplacingFile::~ReplacingFile() {
    if (fd_ == platform::kNoFile) return;
    int ignored = 0;
    disk_.close(fd_, ignored);
    disk_.remove(temp_);
}

void ReplacingFile::fail(const char* what, int err) {
    int ignored = 0;
    disk_.close(fd_, ignored);
    // Cleared before the throw, so that the destructor does not close the handle a second time.
    fd_ = platform::kNoFile;
    disk_.remove(temp_);
    throw FileIoError(what, targetText_ + (err ? std::string(" (") + reasonText(err) + ")" : std::string()));
}

void ReplacingFile::writeOut(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        int err = 0;
        const long long n = disk_.write(fd_, bytes.data() + done, bytes.size() - done, err);
        if (n < 0) fail("ファイルに書き込めません", err);
        done += static_cast<std::size_t>(n);
        written_ += static_cast<std::uintmax_t>(n);
    }
}

// With 1 MB written before each call, the first call starts MB 1 and waits for nothing, the second
// starts MB 2 and waits for MB 1. A whole sync after a third MB starts it and waits for MB 2 and
// 3.
void ReplacingFile::sync(bool whole) {
    // Write-behind: the bytes written since the last call are started, and those started
    // before are waited for (whole: these too). Only the data: the file's name and size reach
    // the device with the volume's sync (syncDevice), which costs one flush rather than one
    // per file.
    int err = 0;
    // Taken before started_ moves on, since it is the limit of what a partial sync waits for.
    const std::uintmax_t before = started_;
    if (!disk_.startFlush(fd_, started_, written_ - started_, err)) fail("ファイルに書き込めません", err);
    started_ = written_;
    const std::uintmax_t upTo = whole ? written_ : before;
    if (!disk_.waitFlush(fd_, kept_, upTo - kept_, err)) fail("ファイルに書き込めません", err);
    kept_ = upTo;
}

std::uintmax_t ReplacingFile::keepWritten() {
    // An empty writeNow empties pending_ into the file, so buffered bytes are counted and started
    // too.
    writeNow({});
    sync(false);
    return kept_;
}

// Between calls pending_ holds less than kFilePiece. With 1000 KB pending and 2100 KB added, 24 KB
// complete the first piece, two whole pieces go out straight from bytes, and 28 KB stay pending.
void ReplacingFile::write(std::string_view bytes) {
    if (!pending_.empty()) {
        const std::size_t take = std::min(kFilePiece - pending_.size(), bytes.size());
        pending_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (pending_.size() < kFilePiece) return;
        writeOut(pending_);
        pending_.clear();
    }
    for (; bytes.size() >= kFilePiece; bytes.remove_prefix(kFilePiece)) writeOut(bytes.substr(0, kFilePiece));
    pending_.assign(bytes);
}

void ReplacingFile::writeNow(std::string_view bytes) {
    // Earlier buffered bytes go first, or the file's order would be wrong.
    if (!pending_.empty()) writeOut(pending_);
    pending_.clear();
    for (; !bytes.empty(); bytes.remove_prefix(std::min(bytes.size(), kFilePiece)))
        writeOut(bytes.substr(0, kFilePiece));
}

void ReplacingFile::copyFrom(Disk::Handle from) {
    // The copy writes straight to the handle, so buffered bytes must be in the file before it.
    writeNow({});
    int err = 0;
    if (!copyFileContent(disk_, from, fd_, err)) fail("ファイルに書き込めません", err);
}

void ReplacingFile::commit(bool syncFile) {
    writeNow({});
    int err = 0;
    if (syncFile) sync(true);
    const Disk::Handle fd = fd_;
    // Given up before the close, whose failure must not lead to a second close in the destructor;
    // from here on each failure removes the temporary file itself.
    fd_ = platform::kNoFile;
    if (!disk_.close(fd, err)) {
        disk_.remove(temp_);
        throw FileIoError("ファイルに書き込めません", targetText_ + " (" + reasonText(err) + ")");
    }
    if (!disk_.rename(temp_, target_, err)) {
        disk_.remove(temp_);
        throw FileIoError("ファイルを作成できません", targetText_ + " (" + reasonText(err) + ")");
    }
    // Told only after the rename, when the target's name stands for the new content.
    if (!syncFile) disk_.writtenUnsynced(target_);
}

std::string readFile(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) throw FileNotFoundError(pathText(path));
    if (fs::is_directory(status)) throw FileIoError("ファイルを読み込めません", pathText(path));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileIoError("ファイルを読み込めません", pathText(path));
    std::string data;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    // A size of 0 does not prove the file empty (files under /proc report 0), so it is then read
    // to its end instead.
    if (size > 0) {
        data.resize(static_cast<std::size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(data.data(), size);
        if (!in) throw FileIoError("ファイルを読み込めません", pathText(path));
    } else {
        in.seekg(0, std::ios::beg);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return data;
}

std::string readFile(Disk& disk, const fs::path& path) {
    int err = 0;
    const Disk::Handle fd = disk.open(path, platform::OpenFor::Reading, err);
    // Only ENOENT counts as missing; other reasons, such as denied access, are read errors.
    if (fd == platform::kNoFile) {
        if (err == ENOENT) throw FileNotFoundError(pathText(path));
        throw FileIoError("ファイルを読み込めません", pathText(path));
    }
    std::string data;
    char buffer[1 << 16];
    while (true) {
        const long long n = disk.read(fd, buffer, sizeof buffer, err);
        if (n <= 0) {
            int ignored = 0;
            disk.close(fd, ignored);
            if (n < 0) throw FileIoError("ファイルを読み込めません", pathText(path));
            return data;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

bool isFileOn(Disk& disk, const fs::path& path) {
    platform::FileFacts facts;
    int err = 0;
    return disk.facts(path, facts, err) && facts.regular;
}

bool isFolderOn(Disk& disk, const fs::path& path) {
    platform::FileFacts facts;
    int err = 0;
    return disk.facts(path, facts, err) && facts.folder;
}

std::vector<std::string> namesOn(Disk& disk, const fs::path& folder) {
    std::vector<std::string> names;
    int err = 0;
    // A missing folder, or a file in its place, gives an empty list instead of an error.
    if (!disk.list(folder, names, err) && err != ENOENT && err != ENOTDIR)
        throw FileIoError("フォルダの内容を読み込めません", pathText(folder) + " (" + reasonText(err) + ")");
    return names;
}

void saveAtomic(Disk& disk, const fs::path& path, std::string_view bytes) {
    ReplacingFile file(disk, path);
    file.writeNow(bytes);
    file.commit();
}

bool isTempFileName(const fs::path& name) {
    return pathText(name.filename()).rfind(std::string(kTempPrefix), 0) == 0;
}

void copyFileAtomic(Disk& disk, const fs::path& src, const fs::path& dst) {
    int err = 0;
    // Opened before the ReplacingFile, so a missing source creates no temporary file.
    const Disk::Handle from = disk.open(src, platform::OpenFor::Reading, err);
    if (from == platform::kNoFile) {
        if (err == ENOENT) throw FileNotFoundError(pathText(src));
        throw FileIoError("ファイルを読み込めません", pathText(src) + " (" + reasonText(err) + ")");
    }
    try {
        // Lives inside the try block, so its temporary file is already removed when the handler
        // closes the source.
        ReplacingFile file(disk, dst);
        file.copyFrom(from);
        file.commit();
    } catch (...) {
        disk.close(from, err);
        throw;
    }
    disk.close(from, err);
}

namespace {
// Below folder (whose identity is on the path already): the temporary files, removed.
void removeTempFilesIn(Disk& disk, const fs::path& folder, std::vector<platform::FileFacts>& onPath,
                       std::vector<fs::path>& removed) {
    std::vector<std::string> names;
    int err = 0;
    if (!disk.list(folder, names, err)) return;  // as before: a folder that cannot be listed is passed over
    for (const std::string& name : names) {
        const fs::path p = folder / pathFromText(name);
        platform::FileFacts facts;
        if (!disk.facts(p, facts, err)) continue;
        if (facts.regular && isTempFileName(name)) {
            if (disk.remove(p)) removed.push_back(p);
        } else if (facts.folder) {
            // Compared by identity, not by name: a link in root/a that leads to root matches the
            // first entry and is skipped, which keeps the recursion finite.
            const auto same = [&](const platform::FileFacts& f) { return f.sameFile(facts); };
            if (std::any_of(onPath.begin(), onPath.end(), same)) continue;  // a link back up the tree
            onPath.push_back(facts);
            removeTempFilesIn(disk, p, onPath, removed);
            // Only the folders above the current one stay listed; one reached by two separate ways
            // is walked twice.
            onPath.pop_back();
        }
    }
}
} // namespace

std::vector<fs::path> removeTempFilesBelow(Disk& disk, const fs::path& root) {
    std::vector<fs::path> removed;
    platform::FileFacts facts;
    int err = 0;
    if (!disk.facts(root, facts, err) || !facts.folder) return removed;
    // Root goes in first, because the recursion adds only the folders below it.
    std::vector<platform::FileFacts> onPath{facts};
    removeTempFilesIn(disk, root, onPath, removed);
    return removed;
}

void syncDevice(Disk& disk, const fs::path& anyPathOnDevice) {
    int err = 0;
    if (!disk.syncVolume(anyPathOnDevice, err))
        throw FileIoError("ファイルに書き込めません", pathText(anyPathOnDevice) + (err ? " (" + reasonText(err) + ")" : std::string()));
}

} // namespace vesk
