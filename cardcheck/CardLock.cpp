#include "cardcheck/CardLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "common/errors.h"
#include "common/files.h"

namespace vesk {

SharedCardLock::SharedCardLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kLockFileName;
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;  // no lock file (or none we may open): no run guards this card
    if (::flock(fd_, LOCK_SH | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        if (err == EWOULDBLOCK) throw VeskError("別の作業がこのフォルダを使用中です", pathText(folder));
    }
}

SharedCardLock::~SharedCardLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace vesk
