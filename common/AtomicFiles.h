#pragma once
// Files read whole and written whole on a disk handed in (common/Disk.h): a write goes to a
// temporary file beside its target and is renamed over it (saveAtomic, ReplacingFile,
// copyFileAtomic), so the earlier file stays until the new one is complete; the temporary
// files' names and the device sync.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Disk.h"
#include "platform/SystemFiles.h"

namespace vesk {

namespace fs = std::filesystem;

// Whole file as bytes. Missing file: FileNotFoundError; unreadable: FileIoError.
std::string readFile(const fs::path& path);
std::string readFile(Disk& disk, const fs::path& path);
// Whether the disk holds a file (a regular one, links followed) or a folder at the path.
bool isFileOn(Disk& disk, const fs::path& path);
bool isFolderOn(Disk& disk, const fs::path& path);
// Names in a folder, sorted: none when it is not there; one that cannot be listed throws
// FileIoError "フォルダの内容を読み込めません" with the folder and the system's reason.
std::vector<std::string> namesOn(Disk& disk, const fs::path& folder);

// Writes bytes to a temporary file in the target folder and renames it over the target (no
// sync of its own: work-tree files need none, the deployment copy syncs the card once). On
// any failure the temporary file is removed, the earlier file stays, and FileIoError is thrown.
// Its start is a file boundary (Disk::fileBoundary): a run's disk throws StoppedError there
// once its stop token is set, before anything is written (so does ReplacingFile's).
void saveAtomic(Disk& disk, const fs::path& path, std::string_view bytes);

// A file written in pieces into a temporary file beside its target and renamed over the
// target by commit(), so that a large file never has to be held whole in memory. Until the
// commit the earlier file stays; destroyed without a commit (a failure, a stop) the
// temporary file is removed. Failures throw FileIoError, as saveAtomic's do.
class ReplacingFile {
public:
    ReplacingFile(Disk& disk, const fs::path& target);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();
    // Adds bytes; they reach the file in pieces of at most kFilePiece bytes.
    void write(std::string_view bytes);
    // Adds bytes written at once (no copy kept), for content already whole in memory.
    void writeNow(std::string_view bytes);
    // Adds the rest of an open file (copied by the system where it can).
    void copyFrom(Disk::Handle from);
    // Makes the device keep what was written so far, one piece behind (write-behind): starts
    // writing out the bytes written since the last call and waits for those written before
    // it. Returns how many of the file's bytes the device keeps (those of the earlier calls;
    // Windows, which has no write-behind, flushes the whole file each time).
    std::uintmax_t keepWritten();
    // Writes what is left and renames the file over the target. syncFile: first waits until
    // the device holds all of the file's bytes (keepWritten's way, to the end, through the
    // disk's write-behind); its name reaches the device with the next syncDevice. An unsynced
    // file is told to the disk (Disk::writtenUnsynced) for the next syncDevice.
    void commit(bool syncFile = false);

private:
    void writeOut(std::string_view bytes);
    // The one way the file's bytes are made to reach the device: the bytes written since the
    // last call are started and those before them awaited, or (whole) all of them awaited.
    void sync(bool whole);
    [[noreturn]] void fail(const char* what, int err);

    Disk& disk_;
    fs::path target_;
    fs::path temp_;
    std::string targetText_;
    platform::FileHandle fd_ = platform::kNoFile;
    std::string pending_;
    std::uintmax_t written_ = 0;  // bytes written to the file
    std::uintmax_t started_ = 0;  // bytes whose write-out was started (sync)
    std::uintmax_t kept_ = 0;     // bytes the device keeps
};

// The largest piece ReplacingFile writes at a time (1 MB); the tree copy reads and writes
// files in pieces of this size when it reports its progress.
inline constexpr std::size_t kFilePiece = std::size_t{1} << 20;

// Name of temporary files made by saveAtomic and the tree copy: they start with this prefix.
inline constexpr std::string_view kTempPrefix = ".vesk-tmp-";
bool isTempFileName(const fs::path& name);

// Copies one file through a temporary file beside dst and a rename (not synced).
void copyFileAtomic(Disk& disk, const fs::path& src, const fs::path& dst);

// Removes the temporary files that interrupted runs left anywhere below root; returns them.
std::vector<fs::path> removeTempFilesBelow(Disk& disk, const fs::path& root);

// Flushes the disk's caches to the device holding the path (sync; on Windows each file
// saved since the last call, one by one). Failure: FileIoError.
void syncDevice(Disk& disk, const fs::path& anyPathOnDevice);

} // namespace vesk
