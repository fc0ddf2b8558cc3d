#pragma once
// Files read whole and written whole: a write goes to a temporary file beside its target and
// is renamed over it (saveAtomic, ReplacingFile, copyFileAtomic), so the earlier file stays
// until the new one is complete; the temporary files' names, the device sync, and a
// fault-injection hook for tests.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SystemFiles.h"

namespace vesk {

namespace fs = std::filesystem;

// Whole file as bytes. Missing file: FileNotFoundError; unreadable: FileIoError.
std::string readFile(const fs::path& path);

// Writes bytes to a temporary file in the target folder and renames it over the target (no
// sync of its own: work-tree files need none, the deployment copy syncs the card once). On
// any failure the temporary file is removed, the earlier file stays, and FileIoError is thrown.
// Its start is a file boundary: once the token of the thread's StopScope (common/StopToken.h)
// is set, it throws StoppedError before anything is written (so does ReplacingFile's).
void saveAtomic(const fs::path& path, std::string_view bytes);

// A file written in pieces into a temporary file beside its target and renamed over the
// target by commit(), so that a large file never has to be held whole in memory. Until the
// commit the earlier file stays; destroyed without a commit (a failure, a stop) the
// temporary file is removed. Failures throw FileIoError, as saveAtomic's do.
class ReplacingFile {
public:
    explicit ReplacingFile(const fs::path& target);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();
    // Adds bytes; they reach the file in pieces of at most kFilePiece bytes.
    void write(std::string_view bytes);
    // Adds bytes written at once (no copy kept), for content already whole in memory.
    void writeNow(std::string_view bytes);
    // Adds the rest of an open file (copied by the system where it can).
    void copyFrom(platform::FileHandle from);
    // Makes the device keep what was written so far, one piece behind (write-behind): starts
    // writing out the bytes written since the last call and waits for those written before
    // it. Returns how many of the file's bytes the device keeps (those of the earlier calls;
    // Windows, which has no write-behind, flushes the whole file each time).
    std::uintmax_t keepWritten();
    // Writes what is left and renames the file over the target. syncFile: first waits until
    // the device holds all of the file's bytes (keepWritten's way, to the end); its name
    // reaches the device with the next syncDevice. Where the system cannot flush a whole
    // volume (Windows), an unsynced file is noted for the next syncDevice, which flushes it
    // by name.
    void commit(bool syncFile = false);

private:
    void writeOut(std::string_view bytes);
    // The one way the file's bytes are made to reach the device: the bytes written since the
    // last call are started and those before them awaited, or (whole) all of them awaited.
    void sync(bool whole);
    [[noreturn]] void fail(const char* what, int err);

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
void copyFileAtomic(const fs::path& src, const fs::path& dst);

// Removes the temporary files that interrupted runs left anywhere below root; returns them.
std::vector<fs::path> removeTempFilesBelow(const fs::path& root);

// Flushes the file systems' caches to the devices (sync; on Windows each file saved since
// the last call, one by one).
void syncDevice(const fs::path& anyPathOnDevice);

// Fault injection for tests: when set, the hook is called before every create, write,
// flush and rename of a ReplacingFile (saveAtomic, the tree copy) and before the device
// sync, with the operation name ("create", "write", "flush", "rename", "sync") and the
// target; a hook that returns true makes the operation fail.
using FaultHook = std::function<bool(std::string_view op, const fs::path& target)>;
void setFaultHook(FaultHook hook);

} // namespace vesk
