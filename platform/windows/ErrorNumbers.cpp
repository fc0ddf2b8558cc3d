#include <cerrno>
#include <system_error>
#include <windows.h>

#include "platform/SystemFiles.h"
#include "platform/windows/Wide.h"

namespace vesk::platform {

int closeErrnoOf(unsigned long windowsError) {
    switch (windowsError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    // The card's switch, or a medium the system will not write.
    case ERROR_WRITE_PROTECT: return EROFS;
    // The card or its reader is gone: pulled out, no medium in the drive, not ready.
    case ERROR_NOT_READY:
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_NO_MEDIA_IN_DRIVE:
    case ERROR_FILE_INVALID:  // the volume of an open file went away
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEVICE_REMOVED: return ENODEV;
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return EIO;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_LOCK_VIOLATION: return EWOULDBLOCK;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: return ENAMETOOLONG;  // "The file name is too long."
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_INVALID_NAME: return EINVAL;
    default: return 0;
    }
}

int errnoOf(unsigned long windowsError) {
    const int err = closeErrnoOf(windowsError);
    return err ? err : EIO;
}

int errnoOf(const std::error_code& code) {
    // std::filesystem reports the C runtime's errno numbers (generic) or GetLastError's values
    // (system), depending on the call.
    if (code.category() == std::generic_category()) return code.value();
    if (code.category() == std::system_category()) return closeErrnoOf(static_cast<unsigned long>(code.value()));
    return 0;
}

} // namespace vesk::platform
