/*
 * Wraps POSIX file calls so that a failure comes back as a return value; where a call takes err,
 * it holds the errno number then and means nothing after a success. Handles are plain descriptors:
 * openFile hands one out, reads, writes and copies move its position, and the caller closes it
 * once. Short reads and writes are passed on as they are, so a caller loops until its size is
 * done.
 */
#include "platform/SystemFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vesk::platform {

FileHandle openFile(const fs::path& path, OpenFor use, int& err) {
    int flags = O_CLOEXEC;
    switch (use) {
    case OpenFor::Reading:
    case OpenFor::ReadingUncached:
    case OpenFor::LockingReadOnly: flags |= O_RDONLY; break;
    case OpenFor::NewFile: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
    case OpenFor::Locking: flags |= O_RDWR | O_CREAT; break;
    }
    // O_EXCL makes NewFile fail with EEXIST when the name is taken, while Locking opens what is
    // there or creates it. Neither truncates, and the umask can narrow 0644.
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        err = errno;
        return kNoFile;
    }
    // Drops the file's clean pages from the cache, so that reading tends to reach the device.
    // Dirty pages stay, so data just written must be flushed first. Both calls are only advice and
    // can't fail the open.
    if (use == OpenFor::ReadingUncached) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    return fd;
}

void closeFile(FileHandle file) {
    if (file != kNoFile) ::close(static_cast<int>(file));
}

bool closeWrittenFile(FileHandle file, int& err) {
    // A delayed write error may surface only here. EINTR isn't retried: Linux has already freed
    // the descriptor, and its number may by then belong to another thread's file.
    if (::close(static_cast<int>(file)) == 0) return true;
    err = errno;
    return false;
}

long long readSome(FileHandle file, char* buffer, std::size_t size, int& err) {
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(file), buffer, size);
        if (n >= 0) return n;
        if (errno != EINTR) {
            err = errno;
            return -1;
        }
    }
}

long long writeSome(FileHandle file, const char* bytes, std::size_t size, int& err) {
    for (;;) {
        const ssize_t n = ::write(static_cast<int>(file), bytes, size);
        if (n >= 0) return n;
        if (errno != EINTR) {
            err = errno;
            return -1;
        }
    }
}

long long systemCopy(FileHandle from, FileHandle to, std::size_t size, int& err) {
    for (;;) {
        // Null offsets make the kernel use and advance both files' own positions, so a copy that
        // stops part way can go on from there, also with readSome and writeSome. 0 means the
        // source is at its end.
        const ssize_t n = ::copy_file_range(static_cast<int>(from), nullptr, static_cast<int>(to), nullptr, size, 0);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        // Another file system or an old kernel: the caller copies through memory.
        err = (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) ? EOPNOTSUPP : errno;
        return -1;
    }
}

bool flushFile(FileHandle file, int& err) {
    if (::fsync(static_cast<int>(file)) == 0) return true;
    err = errno;
    return false;
}

namespace {
bool syncRange(FileHandle file, std::uint64_t offset, std::uint64_t size, unsigned flags, int& err) {
    for (;;) {
        // This writes data pages only, not metadata or the device's own cache, so a lasting file
        // still needs flushFile.
        if (::sync_file_range(static_cast<int>(file), static_cast<off_t>(offset), static_cast<off_t>(size), flags) == 0)
            return true;
        if (errno == EINTR) continue;
        err = errno;
        return false;
    }
}
} // namespace

bool startFlushRange(FileHandle file, std::uint64_t offset, std::uint64_t size, int& err) {
    // To sync_file_range a size of 0 means up to the end of the file, so an empty range is
    // answered before the call.
    return size == 0 || syncRange(file, offset, size, SYNC_FILE_RANGE_WRITE, err);
}

bool waitFlushRange(FileHandle file, std::uint64_t offset, std::uint64_t size, int& err) {
    return size == 0 ||
           syncRange(file, offset, size, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER,
                     err);
}

bool flushFileAt(const fs::path& path, int& err) {
    // Reading access is enough for fsync and also opens a folder, whose flush makes a new or
    // renamed entry last.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    const bool flushed = ::fsync(fd) == 0;
    // errno is taken before close, which could change it.
    if (!flushed) err = errno;
    ::close(fd);
    return flushed;
}

bool replaceFile(const fs::path& from, const fs::path& to, int& err) {
    // Within one file system the switch is atomic: the target name shows the old file or the new
    // one. Across file systems it fails with EXDEV.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    err = errno;
    return false;
}

bool removeFile(const fs::path& path) { return ::unlink(path.c_str()) == 0; }

bool flushesVolume() { return true; }

bool flushVolume(const fs::path& anyPathOnVolume, int& err) {
    const int fd = ::open(anyPathOnVolume.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ::sync();
        return true;
    }
    const int r = ::syncfs(fd);
    err = errno;
    ::close(fd);
    return r == 0;
}

namespace {
void fill(const struct stat& st, FileFacts& facts) {
    facts.folder = S_ISDIR(st.st_mode);
    facts.regular = S_ISREG(st.st_mode);
    facts.size = static_cast<std::uintmax_t>(st.st_size);
    facts.volume = static_cast<std::uint64_t>(st.st_dev);
    // Device and inode together identify a file, so equal pairs mean that two paths lead to the
    // same one.
    facts.index = static_cast<std::uint64_t>(st.st_ino);
}
} // namespace

bool factsOf(const fs::path& path, FileFacts& facts, int& err) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        err = errno;
        return false;
    }
    fill(st, facts);
    return true;
}

bool factsOf(FileHandle file, FileFacts& facts, int& err) {
    struct stat st {};
    if (::fstat(static_cast<int>(file), &st) != 0) {
        err = errno;
        return false;
    }
    fill(st, facts);
    return true;
}

bool freeSpace(const fs::path& folder, std::uintmax_t& available, std::uintmax_t& blockSize, std::uintmax_t& total,
               int& err) {
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) != 0) {
        err = errno;
        return false;
    }
    // f_bavail leaves out blocks reserved for root. Counts are in f_frsize units: 1000 blocks of
    // 4096 bytes give 4096000.
    available = static_cast<std::uintmax_t>(vfs.f_bavail) * vfs.f_frsize;
    blockSize = static_cast<std::uintmax_t>(vfs.f_frsize);
    total = static_cast<std::uintmax_t>(vfs.f_blocks) * vfs.f_frsize;
    return true;
}

std::string reasonText(int err) { return std::strerror(err); }

int errnoOf(const std::error_code& code) {
    if (code.category() == std::generic_category() || code.category() == std::system_category()) return code.value();
    return 0;
}

long processId() { return static_cast<long>(::getpid()); }

std::tm localTime(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

} // namespace vesk::platform
