#pragma once
// One run at a time per folder: an advisory lock (platform/FileLock.h) on the file .vesk-lock in each
// folder a run guards. A run that writes holds it exclusively (FolderLock, RunLocks) and
// removes the file when it lets go; the card check and preview, which only read a card,
// hold it shared (SharedCardLock) and are refused while a writer holds it. The system
// releases the lock of a killed process, so a lock file it left never blocks.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/SystemFiles.h"

namespace vesk {

namespace fs = std::filesystem;

// The lock file of a guarded folder: never copied, compared, read back or counted.
inline constexpr const char* kLockFileName = ".vesk-lock";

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
    bool held() const { return fd_ != platform::kNoFile; }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
    fs::path file_;
    platform::FileHandle fd_ = platform::kNoFile;
};

// The locks of one run. A folder is locked once even when named twice (the system would
// refuse a second lock of the same file by the same process).
class RunLocks {
public:
    // Creates the folder when use is Writes, then locks it. A folder that cannot be made
    // is left unlocked: the run's first write into it fails with the reason.
    void add(const fs::path& folder, LockUse use);

private:
    std::vector<std::pair<fs::path, std::unique_ptr<FolderLock>>> locks_;
};

// A shared hold on a card's lock file while the card is only read (check, preview).
class SharedCardLock {
public:
    // Takes the lock when <folder>/.vesk-lock exists (nothing to take otherwise). A lock held
    // by a writer: VeskError "別の作業がこのフォルダを使用中です" naming the folder.
    explicit SharedCardLock(const fs::path& folder);
    ~SharedCardLock();
    SharedCardLock(const SharedCardLock&) = delete;
    SharedCardLock& operator=(const SharedCardLock&) = delete;
    bool held() const { return fd_ != platform::kNoFile; }

private:
    platform::FileHandle fd_ = platform::kNoFile;
};

} // namespace vesk
