#include "common/FolderLock.h"

#include <cerrno>

#include "common/ErrorText.h"
#include "common/errors.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"
#include "platform/FileLock.h"

namespace vesk {

namespace {

constexpr const char* kInUseMessage = "別の作業がこのフォルダを使用中です";

using platform::LockKind;

std::string reason(int err) { return " (" + reasonText(err) + ")"; }

} // namespace

FolderLock::FolderLock(const fs::path& folder, LockUse use)
    : folder_(folder.filename().empty() ? folder.parent_path() : folder), file_(folder_ / kLockFileName) {
    for (;;) {
        int err = 0;
        fd_ = platform::openFile(file_, platform::OpenFor::Locking, err);
        if (fd_ == platform::kNoFile && use == LockUse::ReadsOnly) {
            // A read-only file system or a folder that is not there: an existing lock file
            // still locks; without one nothing can write here, so there is nothing to guard.
            fd_ = platform::openFile(file_, platform::OpenFor::LockingReadOnly, err);
            if (fd_ == platform::kNoFile) return;
        }
        if (fd_ == platform::kNoFile) throw FileIoError("ファイルを作成できません", pathText(file_) + reason(err));
        if (const int lockErr = platform::tryLock(fd_, LockKind::Exclusive)) {
            platform::closeFile(fd_);
            fd_ = platform::kNoFile;
            if (lockErr == EWOULDBLOCK) throw VeskError(kInUseMessage, pathText(folder_));
            throw FileIoError("ファイルを作成できません", pathText(file_) + reason(lockErr));
        }
        // The run that held the lock before may have removed the file between our open and
        // our lock: then the lock is on a file nobody else will see; take the new one.
        platform::FileFacts held, named;
        if (platform::factsOf(fd_, held, err) && platform::factsOf(file_, named, err) && held.sameFile(named)) return;
        platform::closeFile(fd_);
        fd_ = platform::kNoFile;
    }
}

FolderLock::~FolderLock() {
    if (fd_ == platform::kNoFile) return;
    // Removed while still held, so the folder keeps no trace of the run; a run that opened
    // the file meanwhile finds it gone after its own lock and starts over.
    platform::removeFile(file_);
    platform::closeFile(fd_);
}

void RunLocks::add(const fs::path& folder, LockUse use) {
    // A folder that cannot be made (a file in its place) cannot be written by anyone: the
    // run's own first write there reports it.
    if (use == LockUse::Writes && !makeFolders(folder)) return;
    std::error_code ec;
    fs::path key = fs::weakly_canonical(folder, ec);
    if (ec) key = folder.lexically_normal();
    for (const auto& held : locks_)
        if (held.first == key) return;
    locks_.emplace_back(key, std::make_unique<FolderLock>(folder, use));
}

SharedCardLock::SharedCardLock(const fs::path& folder) {
    const fs::path file = folder / kLockFileName;
    int err = 0;
    fd_ = platform::openFile(file, platform::OpenFor::LockingReadOnly, err);
    if (fd_ == platform::kNoFile) return;  // no lock file (or none we may open): no run guards this card
    if (const int lockErr = platform::tryLock(fd_, LockKind::Shared)) {
        platform::closeFile(fd_);
        fd_ = platform::kNoFile;
        if (lockErr == EWOULDBLOCK) throw VeskError(kInUseMessage, pathText(folder));
    }
}

SharedCardLock::~SharedCardLock() { platform::closeFile(fd_); }

} // namespace vesk
