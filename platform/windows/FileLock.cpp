/*
 * Locks from offset 0 over the largest length, so the range still covers a file that grows, and
 * doesn't wait. A conflicting lock gives EWOULDBLOCK, other failures their errno number.
 */
#include "platform/FileLock.h"

#include <cerrno>
#include <windows.h>

#include "platform/windows/Wide.h"

namespace vesk::platform {

int tryLock(FileHandle file, LockKind kind) {
    OVERLAPPED at{};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (LockFileEx(reinterpret_cast<HANDLE>(file), flags, 0, MAXDWORD, MAXDWORD, &at)) return 0;
    const DWORD error = GetLastError();
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK : errnoOf(error);
}

} // namespace vesk::platform
