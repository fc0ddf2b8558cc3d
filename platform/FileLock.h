#pragma once
// Advisory locks on an open file (of platform/SystemFiles.h), taken without waiting and held
// until the file is closed: flock on Linux, LockFileEx on Windows.
#include "platform/SystemFiles.h"

namespace vesk::platform {

enum class LockKind { Exclusive, Shared };

// 0 when taken; EWOULDBLOCK when another process holds a lock that excludes it; else the
// errno-style number of the failure.
int tryLock(FileHandle file, LockKind kind);

} // namespace vesk::platform
