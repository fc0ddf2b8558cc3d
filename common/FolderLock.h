#pragma once
// One run at a time per folder: an advisory lock (flock) on the file .vesk-lock in each
// folder a run guards, held until the lock object goes, which removes the file again. The
// kernel releases the lock of a killed process, so a lock file it left never blocks.
#include <filesystem>
#include <memory>
#include <vector>

namespace vesk {

namespace fs = std::filesystem;

enum class LockUse {
    Writes,     // the run writes into the folder: the lock must be taken
    ReadsOnly,  // the run only reads: on a read-only file system it goes on without a lock
};

class FolderLock {
public:
    // Takes the lock at once or throws VeskError "別の作業がこのフォルダを使用中です" naming
    // the folder. A lock file that cannot be made throws FileIoError, unless use is
    // ReadsOnly: then the run goes on without a lock.
    FolderLock(const fs::path& folder, LockUse use);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return fd_ >= 0; }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
    fs::path file_;
    int fd_ = -1;
};

// The locks of one run. A folder is locked once even when named twice (flock would refuse a
// second lock of the same file by the same process).
class RunLocks {
public:
    // Creates the folder when use is Writes, then locks it. A folder that cannot be made
    // is left unlocked: the run's first write into it fails with the reason.
    void add(const fs::path& folder, LockUse use);

private:
    std::vector<std::pair<fs::path, std::unique_ptr<FolderLock>>> locks_;
};

} // namespace vesk
