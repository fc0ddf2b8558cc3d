#include "common/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/errors.h"
#include "common/files.h"

namespace vesk {

namespace {

constexpr const char* kInUseMessage = "別の作業がこのフォルダを使用中です";

enum class LockKind { Exclusive, Shared };

// The one call into the system's file locking: takes the lock on fd without waiting.
// 0 when taken, else the errno (EWOULDBLOCK: another process holds it).
int tryLock(int fd, LockKind kind) {
    const int operation = (kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int r;
    while ((r = ::flock(fd, operation)) != 0 && errno == EINTR) {
    }
    return r == 0 ? 0 : errno;
}

} // namespace

FolderLock::FolderLock(const fs::path& folder, LockUse use)
    : folder_(folder.filename().empty() ? folder.parent_path() : folder), file_(folder_ / kLockFileName) {
    for (;;) {
        fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0 && use == LockUse::ReadsOnly) {
            // A read-only file system or a folder that is not there: an existing lock file
            // still locks; without one nothing can write here, so there is nothing to guard.
            fd_ = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd_ < 0) return;
        }
        if (fd_ < 0) throw FileIoError("ファイルを作成できません", pathText(file_) + " (" + std::strerror(errno) + ")");
        if (const int err = tryLock(fd_, LockKind::Exclusive)) {
            ::close(fd_);
            fd_ = -1;
            if (err == EWOULDBLOCK) throw VeskError(kInUseMessage, pathText(folder_));
            throw FileIoError("ファイルを作成できません", pathText(file_) + " (" + std::strerror(err) + ")");
        }
        // The run that held the lock before may have removed the file between our open and
        // our lock: then the lock is on a file nobody else will see; take the new one.
        struct stat held {}, named {};
        if (::fstat(fd_, &held) == 0 && ::stat(file_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return;
        ::close(fd_);
        fd_ = -1;
    }
}

FolderLock::~FolderLock() {
    if (fd_ < 0) return;
    // Removed while still held, so the folder keeps no trace of the run; a run that opened
    // the file meanwhile finds it gone after its own lock and starts over.
    ::unlink(file_.c_str());
    ::close(fd_);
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
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;  // no lock file (or none we may open): no run guards this card
    if (const int err = tryLock(fd_, LockKind::Shared)) {
        ::close(fd_);
        fd_ = -1;
        if (err == EWOULDBLOCK) throw VeskError(kInUseMessage, pathText(folder));
    }
}

SharedCardLock::~SharedCardLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace vesk
