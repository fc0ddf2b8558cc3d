#pragma once
// The disk the writers, the tree copy, the import and the export go through, handed in by
// the run that owns them: create, write, flush, rename, remove, list, free space, sync and
// read back. RealDisk is the system's files (platform/SystemFiles.h); MemoryDisk holds a tree
// in memory (tests and fuzzing); DiskFilter passes every call on to another disk, for doubles
// that watch or fail some of them and for StoppingDisk, which stops at file boundaries.
// Failures come back as errno-style numbers, as the platform's do, so the callers keep one
// set of messages. A disk keeps no thread-local state: one may be used from a worker thread.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/SystemFiles.h"

namespace vesk {

namespace fs = std::filesystem;
class StopToken;

struct FreeSpace {
    std::uintmax_t available = 0;  // bytes an ordinary user may still write
    std::uintmax_t blockSize = 0;  // the file system's fragment size
    // False when the file system reports no size (0 blocks, as fusefat does): available
    // then says nothing of the room left.
    bool measured = true;
    // available when measured.
    std::optional<std::uintmax_t> known() const;
};

class Disk {
public:
    using Handle = platform::FileHandle;
    virtual ~Disk() = default;

    // Opens a file: Reading, ReadingUncached (the read back, past the cache where the system
    // allows) or NewFile (a file that must not exist yet). kNoFile with err set on failure.
    virtual Handle open(const fs::path& path, platform::OpenFor use, int& err) = 0;
    // Bytes read (0 at the end) or written, or -1 with err set.
    virtual long long read(Handle file, char* buffer, std::size_t size, int& err) = 0;
    virtual long long write(Handle file, const char* bytes, std::size_t size, int& err) = 0;
    // Bytes copied from one open file to the other by the system itself; -1 with err
    // EOPNOTSUPP where it cannot (the caller copies through memory).
    virtual long long copy(Handle from, Handle to, std::size_t size, int& err);
    // Flushes one open file's data to the device (the per-file sync); false with err set.
    virtual bool flush(Handle file, int& err) = 0;
    // Write-behind of an open file's data, piece by piece: startFlush starts writing
    // [offset, offset + size) out to the device without waiting; waitFlush returns once that
    // range is on the device. Where the system has no write-behind (Windows) startFlush
    // flushes the whole file and waitFlush has nothing to wait for; a disk in memory keeps
    // everything at once. False with err set.
    virtual bool startFlush(Handle /*file*/, std::uint64_t /*offset*/, std::uint64_t /*size*/, int& /*err*/) {
        return true;
    }
    virtual bool waitFlush(Handle /*file*/, std::uint64_t /*offset*/, std::uint64_t /*size*/, int& /*err*/) {
        return true;
    }
    // Closes a file; written: false with err set when the system reports a failure then.
    virtual bool close(Handle file, int& err) = 0;
    // Renames from over to, replacing a file there; false with err set.
    virtual bool rename(const fs::path& from, const fs::path& to, int& err) = 0;
    // Removes a file or an empty folder; false when it could not (not reported).
    virtual bool remove(const fs::path& path) = 0;
    // Creates the folder and its parents; false on failure.
    virtual bool makeFolders(const fs::path& folder) = 0;
    // Names in the folder, sorted; false with err set when it cannot be listed (ENOENT: none).
    virtual bool list(const fs::path& folder, std::vector<std::string>& names, int& err) = 0;
    // Kind, size and identity of a path (links followed); false with err set (ENOENT: none).
    virtual bool facts(const fs::path& path, platform::FileFacts& facts, int& err) = 0;
    // The room left on the folder's volume; false with err set.
    virtual bool freeSpace(const fs::path& folder, FreeSpace& space, int& err) = 0;
    // Flushes the volume holding the path to the device (where only single files can be
    // flushed, each file written unsynced since the last call); false with err set.
    virtual bool syncVolume(const fs::path& anyPathOnVolume, int& err) = 0;
    // A file written and renamed without a sync of its own, for the next syncVolume.
    virtual void writtenUnsynced(const fs::path& /*target*/) {}
    // A file boundary: the next file is about to be written or looked at. A disk that
    // watches a stop token throws StoppedError here.
    virtual void fileBoundary() {}
};

// The system's files.
class RealDisk : public Disk {
public:
    Handle open(const fs::path& path, platform::OpenFor use, int& err) override;
    long long read(Handle file, char* buffer, std::size_t size, int& err) override;
    long long write(Handle file, const char* bytes, std::size_t size, int& err) override;
    long long copy(Handle from, Handle to, std::size_t size, int& err) override;
    bool flush(Handle file, int& err) override;
    bool startFlush(Handle file, std::uint64_t offset, std::uint64_t size, int& err) override;
    bool waitFlush(Handle file, std::uint64_t offset, std::uint64_t size, int& err) override;
    bool close(Handle file, int& err) override;
    bool rename(const fs::path& from, const fs::path& to, int& err) override;
    bool remove(const fs::path& path) override;
    bool makeFolders(const fs::path& folder) override;
    bool list(const fs::path& folder, std::vector<std::string>& names, int& err) override;
    bool facts(const fs::path& path, platform::FileFacts& facts, int& err) override;
    bool freeSpace(const fs::path& folder, FreeSpace& space, int& err) override;
    bool syncVolume(const fs::path& anyPathOnVolume, int& err) override;
    void writtenUnsynced(const fs::path& target) override;

private:
    // Files renamed without a sync where only single files can be flushed (Windows).
    std::mutex unflushedMutex_;
    std::vector<fs::path> unflushed_;
};

// The system's files for front ends and programs that hand no disk of their own: one for
// the process, made on first use.
Disk& realDisk();

// A tree of files and folders in memory. Paths are taken as given (lexically normal, no
// links); a file's identity is its path. Free space is unlimited unless set.
class MemoryDisk : public Disk {
public:
    Handle open(const fs::path& path, platform::OpenFor use, int& err) override;
    long long read(Handle file, char* buffer, std::size_t size, int& err) override;
    long long write(Handle file, const char* bytes, std::size_t size, int& err) override;
    bool flush(Handle file, int& err) override;
    bool close(Handle file, int& err) override;
    bool rename(const fs::path& from, const fs::path& to, int& err) override;
    bool remove(const fs::path& path) override;
    bool makeFolders(const fs::path& folder) override;
    bool list(const fs::path& folder, std::vector<std::string>& names, int& err) override;
    bool facts(const fs::path& path, platform::FileFacts& facts, int& err) override;
    bool freeSpace(const fs::path& folder, FreeSpace& space, int& err) override;
    bool syncVolume(const fs::path& anyPathOnVolume, int& err) override;

    // Puts a file (its folders made on the way), or reads one ("" when missing).
    void put(const fs::path& path, std::string bytes);
    std::string bytesOf(const fs::path& path) const;
    bool holds(const fs::path& path) const;
    // Every file below a folder (relative generic path -> bytes).
    std::map<std::string, std::string> filesBelow(const fs::path& folder) const;
    // Forgets every file and folder.
    void clear();

    FreeSpace space{std::uintmax_t(1) << 40, 4096, true};

private:
    struct Open {
        std::string path;
        std::size_t at = 0;
        bool writing = false;
    };
    static std::string key(const fs::path& p);
    bool folderHeld(const std::string& k) const;

    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::set<std::string> folders_;
    std::map<Handle, Open> open_;
    Handle next_ = 3;
};

// Passes every call on to another disk; a double overrides the calls it watches or fails.
class DiskFilter : public Disk {
public:
    explicit DiskFilter(Disk& inner) : inner_(inner) {}
    Handle open(const fs::path& path, platform::OpenFor use, int& err) override { return inner_.open(path, use, err); }
    long long read(Handle f, char* b, std::size_t n, int& err) override { return inner_.read(f, b, n, err); }
    long long write(Handle f, const char* b, std::size_t n, int& err) override { return inner_.write(f, b, n, err); }
    long long copy(Handle from, Handle to, std::size_t n, int& err) override { return inner_.copy(from, to, n, err); }
    bool flush(Handle f, int& err) override { return inner_.flush(f, err); }
    bool startFlush(Handle f, std::uint64_t at, std::uint64_t n, int& err) override { return inner_.startFlush(f, at, n, err); }
    bool waitFlush(Handle f, std::uint64_t at, std::uint64_t n, int& err) override { return inner_.waitFlush(f, at, n, err); }
    bool close(Handle f, int& err) override { return inner_.close(f, err); }
    bool rename(const fs::path& from, const fs::path& to, int& err) override { return inner_.rename(from, to, err); }
    bool remove(const fs::path& p) override { return inner_.remove(p); }
    bool makeFolders(const fs::path& p) override { return inner_.makeFolders(p); }
    bool list(const fs::path& p, std::vector<std::string>& names, int& err) override { return inner_.list(p, names, err); }
    bool facts(const fs::path& p, platform::FileFacts& f, int& err) override { return inner_.facts(p, f, err); }
    bool freeSpace(const fs::path& p, FreeSpace& s, int& err) override { return inner_.freeSpace(p, s, err); }
    bool syncVolume(const fs::path& p, int& err) override { return inner_.syncVolume(p, err); }
    void writtenUnsynced(const fs::path& p) override { inner_.writtenUnsynced(p); }
    void fileBoundary() override { inner_.fileBoundary(); }

protected:
    Disk& inner_;
};

// A run's disk: at every file boundary (before a save begins its file, before the tree copy
// looks at its next entry) it throws StoppedError once the run's token is set.
class StoppingDisk : public DiskFilter {
public:
    StoppingDisk(Disk& inner, const StopToken& stop) : DiskFilter(inner), stop_(stop) {}
    void fileBoundary() override;

private:
    const StopToken& stop_;
};

} // namespace vesk
