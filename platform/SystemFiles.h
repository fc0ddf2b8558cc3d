#pragma once
// Files as the system opens, reads, writes, flushes, renames and identifies them. Failures
// come back as an errno-style number (ENOENT, EACCES, ENOSPC, EWOULDBLOCK, ...), the same
// numbers on both systems, so callers keep one set of messages; reasonText gives its text.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

namespace vesk::platform {

namespace fs = std::filesystem;

// An open file of the system (a descriptor or a handle); kNoFile when none.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

enum class OpenFor {
    Reading,         // an existing file, read only
    ReadingUncached, // the same, read from the device rather than the cache where the system allows
    NewFile,         // a file that must not exist yet, written only
    Locking,         // the lock file: read and write, made when missing, removable while open
    LockingReadOnly, // an existing lock file, read only, removable while open
};

// Opens path; kNoFile with err set on failure. Files are always binary.
FileHandle openFile(const fs::path& path, OpenFor use, int& err);
void closeFile(FileHandle file);
// Closes a file that was written; false with err set when the system reports a failure then.
bool closeWrittenFile(FileHandle file, int& err);
// Bytes read (0 at the end), or -1 with err set. Interrupted calls are repeated.
long long readSome(FileHandle file, char* buffer, std::size_t size, int& err);
// Bytes written, or -1 with err set. Interrupted calls are repeated.
long long writeSome(FileHandle file, const char* bytes, std::size_t size, int& err);
// Bytes copied from one open file to the other by the system itself; -1 with err set, and
// err EOPNOTSUPP when the system cannot (the caller then copies through memory).
long long systemCopy(FileHandle from, FileHandle to, std::size_t size, int& err);
// Flushes the file's data to the device; false with err set.
bool flushFile(FileHandle file, int& err);
// The same for a file written and closed earlier, by its name.
bool flushFileAt(const fs::path& path, int& err);
// A piece of an open file's data on its way to the device, for write-behind: startFlushRange
// starts writing [offset, offset + size) out without waiting for it; waitFlushRange returns
// once those bytes are on the device (Linux: sync_file_range). Windows has no write-behind:
// the start flushes the whole file and the wait finds it done. False with err set.
bool startFlushRange(FileHandle file, std::uint64_t offset, std::uint64_t size, int& err);
bool waitFlushRange(FileHandle file, std::uint64_t offset, std::uint64_t size, int& err);
// Renames from over to, replacing a file there, written through to the device where the
// system can; false with err set.
bool replaceFile(const fs::path& from, const fs::path& to, int& err);
// Removes a file; false when it could not (not reported).
bool removeFile(const fs::path& path);

// True when flushing a whole volume is what makes a copy durable (Linux: one sync at the
// end); false when each file must be flushed by itself (Windows, where flushing a volume
// needs administrator rights).
bool flushesVolume();
// Flushes the caches of the volume holding path to the device; false with err set.
bool flushVolume(const fs::path& anyPathOnVolume, int& err);

// What the system says of a path (links followed): kind, size and identity. A folder's
// identity is the volume and the file index the system keeps for it.
struct FileFacts {
    bool folder = false;
    bool regular = false;
    std::uintmax_t size = 0;
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool sameFile(const FileFacts& o) const { return volume == o.volume && index == o.index; }
};
// False with err set when the path cannot be looked at (ENOENT when it is not there).
bool factsOf(const fs::path& path, FileFacts& facts, int& err);
// The identity of an open file; false with err set.
bool factsOf(FileHandle file, FileFacts& facts, int& err);

// Space the user may still write in the folder's volume, its block size and the volume's
// whole size (total). A file system that reports no size (total 0, as fusefat's statvfs
// does) reports no free space either: available then says nothing.
bool freeSpace(const fs::path& folder, std::uintmax_t& available, std::uintmax_t& blockSize, std::uintmax_t& total,
               int& err);

// The system's text of an errno-style number, for messages (common/ErrorText.h's
// reasonText puts the common ones in the program's words).
std::string reasonText(int err);

// The errno-style number of an error code from std::filesystem or the system (on Windows a
// GetLastError value is mapped as the calls above map it); 0 when it has none.
int errnoOf(const std::error_code& code);

// This process's number, for names of temporary files.
long processId();

// The local time of a moment.
std::tm localTime(std::time_t moment);

} // namespace vesk::platform
