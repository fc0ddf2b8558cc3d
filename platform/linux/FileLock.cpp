/*
 * Takes a whole-file flock without waiting: 0 means held, EWOULDBLOCK that another open of the
 * file has a conflicting lock.
 */
#include "platform/FileLock.h"

#include <cerrno>
#include <sys/file.h>

namespace vesk::platform {

int tryLock(FileHandle file, LockKind kind) {
    const int operation = (kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int r;
    while ((r = ::flock(static_cast<int>(file), operation)) != 0 && errno == EINTR) {
    }
    return r == 0 ? 0 : errno;
}

} // namespace vesk::platform
