// The errno-style numbers the platform seam gives for a failure: from an error code of
// std::filesystem on both systems, and on Windows from GetLastError's values, where a
// write-protected card and a card that is gone must come back apart.
#include <gtest/gtest.h>

#include <cerrno>
#include <ios>
#include <system_error>

#include "platform/SystemFiles.h"
#ifdef _WIN32
#include <windows.h>

#include "platform/windows/Wide.h"
#endif

using namespace vesk::platform;

TEST(ErrorNumbers, ErrorCodesOfTheSystemAndTheRuntimeGiveTheirNumber) {
    EXPECT_EQ(errnoOf(std::make_error_code(std::errc::no_space_on_device)), ENOSPC);
    EXPECT_EQ(errnoOf(std::make_error_code(std::errc::read_only_file_system)), EROFS);
    EXPECT_EQ(errnoOf(std::error_code(ENOENT, std::generic_category())), ENOENT);
    // Not an error of the system: no number, the caller keeps the code's own text.
    EXPECT_EQ(errnoOf(std::make_error_code(std::io_errc::stream)), 0);
#ifdef _WIN32
    EXPECT_EQ(errnoOf(std::error_code(ERROR_WRITE_PROTECT, std::system_category())), EROFS);
    EXPECT_EQ(errnoOf(std::error_code(ERROR_DEVICE_REMOVED, std::system_category())), ENODEV);
    EXPECT_EQ(errnoOf(std::error_code(ERROR_INVALID_FUNCTION, std::system_category())), 0);
#else
    EXPECT_EQ(errnoOf(std::error_code(ENOTCONN, std::system_category())), ENOTCONN);
#endif
}

#ifdef _WIN32
TEST(ErrorNumbers, WindowsErrorsOfACard) {
    const struct {
        unsigned long windowsError;
        int err;
        bool close;  // false: no close match (EIO from errnoOf, 0 from closeErrnoOf)
    } cases[] = {
        {ERROR_WRITE_PROTECT, EROFS, true},
        {ERROR_NOT_READY, ENODEV, true},
        {ERROR_DEV_NOT_EXIST, ENODEV, true},
        {ERROR_DEVICE_REMOVED, ENODEV, true},
        {ERROR_DEVICE_NOT_CONNECTED, ENODEV, true},
        {ERROR_NO_MEDIA_IN_DRIVE, ENODEV, true},
        {ERROR_FILE_INVALID, ENODEV, true},
        {ERROR_BAD_UNIT, ENODEV, true},
        {ERROR_ACCESS_DENIED, EACCES, true},
        {ERROR_SHARING_VIOLATION, EACCES, true},
        {ERROR_DISK_FULL, ENOSPC, true},
        {ERROR_HANDLE_DISK_FULL, ENOSPC, true},
        {ERROR_FILE_NOT_FOUND, ENOENT, true},
        {ERROR_PATH_NOT_FOUND, ENOENT, true},
        {ERROR_FILE_EXISTS, EEXIST, true},
        {ERROR_ALREADY_EXISTS, EEXIST, true},
        {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG, true},
        {ERROR_BUFFER_OVERFLOW, ENAMETOOLONG, true},
        {ERROR_CRC, EIO, true},
        {ERROR_GEN_FAILURE, EIO, true},
        {ERROR_IO_DEVICE, EIO, true},
        {ERROR_LOCK_VIOLATION, EWOULDBLOCK, true},
        {ERROR_INVALID_FUNCTION, EIO, false},
        {ERROR_NOT_SUPPORTED, EIO, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errnoOf(c.windowsError), c.err) << c.windowsError;
        EXPECT_EQ(closeErrnoOf(c.windowsError), c.close ? c.err : 0) << c.windowsError;
    }
}
#endif
