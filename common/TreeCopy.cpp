#include "common/TreeCopy.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "common/FolderLock.h"
#include "common/StopRequest.h"
#include "common/errors.h"
#include "common/files.h"

namespace vesk {

namespace {

std::mutex seamMutex;
std::function<FreeSpace(const fs::path&)> freeSpaceProbe;
std::function<void(const fs::path&)> readBackHook;

struct FolderId {
    dev_t dev;
    ino_t ino;
    bool operator==(const FolderId& o) const { return dev == o.dev && ino == o.ino; }
};

std::string reason(int err) { return std::string(" (") + std::strerror(err) + ")"; }

[[noreturn]] void cannotList(const fs::path& folder, int err) {
    throw FileIoError("フォルダの内容を読み込めません", pathText(folder) + reason(err));
}

class OpenFile {
public:
    explicit OpenFile(const fs::path& p) : fd_(::open(p.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0) throw FileIoError("ファイルを読み込めません", pathText(p) + reason(errno));
    }
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Fills buffer as far as the file goes; the count read (short only at the end).
std::size_t readFull(int fd, char* buffer, std::size_t size, const fs::path& p) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileIoError("ファイルを読み込めません", pathText(p) + reason(errno));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// True when both files hold the same bytes. dropCache: read b past the page cache.
bool sameBytes(const fs::path& a, const fs::path& b, bool dropCache) {
    OpenFile fa(a), fb(b);
    if (dropCache) {
        ::posix_fadvise(fb.fd(), 0, 0, POSIX_FADV_DONTNEED);
        ::posix_fadvise(fb.fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    constexpr std::size_t kChunk = 1 << 16;
    std::vector<char> bufA(kChunk), bufB(kChunk);
    while (true) {
        const std::size_t na = readFull(fa.fd(), bufA.data(), kChunk, a);
        const std::size_t nb = readFull(fb.fd(), bufB.data(), kChunk, b);
        if (na != nb || std::memcmp(bufA.data(), bufB.data(), na) != 0) return false;
        if (na < kChunk) return true;
    }
}

// copyFileAtomic through memory, in pieces, telling piece each one written.
void copyInPieces(const fs::path& src, const fs::path& dst, const std::function<void(std::size_t)>& piece) {
    std::error_code ec;
    if (!fs::exists(src, ec)) throw FileNotFoundError(pathText(src));  // as copyFileAtomic says it
    OpenFile from(src);
    ReplacingFile file(dst);
    std::vector<char> buffer(kFilePiece);  // the pieces saveAtomic writes, so a copy makes the same writes
    while (true) {
        const std::size_t n = readFull(from.fd(), buffer.data(), kFilePiece, src);
        if (n == 0) break;
        file.writeNow(std::string_view(buffer.data(), n));
        piece(n);
        if (n < kFilePiece) break;
    }
    file.commit();
}

struct Walker {
    CopyPlan& plan;
    std::optional<FolderId> destination;
    std::vector<FolderId> onPath;

    void folder(const fs::path& from, const fs::path& to, const FolderId& id) {
        onPath.push_back(id);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(to, ec)) && !fs::is_directory(to, ec))
            throw FileIoError("フォルダを作成できません", pathText(to));
        plan.folders.push_back(to);
        for (const std::string& name : folderNames(from)) {
            if (isTempFileName(name) || name == kLockFileName) continue;
            throwIfStopRequested();
            const fs::path src = from / name;
            struct stat st {};
            if (::stat(src.c_str(), &st) != 0) {
                if (errno == ENOENT) continue;  // a link to nothing: nothing to copy
                cannotList(src, errno);
            }
            if (S_ISDIR(st.st_mode)) {
                const FolderId sub{st.st_dev, st.st_ino};
                if (destination && sub == *destination) continue;  // never copy into itself
                if (std::find(onPath.begin(), onPath.end(), sub) != onPath.end()) cannotList(src, ELOOP);
                folder(src, to / name, sub);
            } else if (S_ISREG(st.st_mode)) {
                file(src, to / name, static_cast<std::uintmax_t>(st.st_size));
            }
        }
        onPath.pop_back();
    }

    void file(const fs::path& src, const fs::path& dst, std::uintmax_t size) {
        CopyItem item{src, dst, size, 0, true};
        struct stat st {};
        if (::stat(dst.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) throw FileIoError("ファイルを作成できません", pathText(dst));
            if (S_ISREG(st.st_mode)) {
                item.replacedSize = static_cast<std::uintmax_t>(st.st_size);
                item.write = item.replacedSize != size || !sameBytes(src, dst, false);
            }
        }
        plan.files.push_back(std::move(item));
    }
};

std::optional<FolderId> idOf(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return FolderId{st.st_dev, st.st_ino};
}

} // namespace

std::size_t CopyPlan::toWrite() const {
    return static_cast<std::size_t>(std::count_if(files.begin(), files.end(), [](const CopyItem& f) { return f.write; }));
}

std::uintmax_t CopyPlan::bytesToWrite() const {
    std::uintmax_t sum = 0;
    for (const CopyItem& f : files)
        if (f.write) sum += f.size;
    return sum;
}

CopyPlan planTreeCopy(const fs::path& from, const fs::path& to) {
    CopyPlan plan;
    plan.from = from;
    plan.to = to;
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0) {
        if (errno == ENOENT) throw FileNotFoundError(pathText(from));
        cannotList(from, errno);
    }
    if (!S_ISDIR(st.st_mode)) throw FileNotFoundError(pathText(from));
    Walker walker{plan, idOf(to), {}};
    walker.folder(from, to, FolderId{st.st_dev, st.st_ino});
    return plan;
}

std::uintmax_t spaceNeeded(const CopyPlan& plan, std::uintmax_t blockSize) {
    if (blockSize == 0) blockSize = 1;
    std::uintmax_t adding = 0, freed = plan.freedBytes, largest = 0;
    for (const CopyItem& f : plan.files) {
        if (!f.write) continue;
        const std::uintmax_t rounded = (f.size + blockSize - 1) / blockSize * blockSize;
        adding += rounded;
        freed += f.replacedSize;
        largest = std::max(largest, rounded);
    }
    adding += largest;
    return adding > freed ? adding - freed : 0;
}

FreeSpace freeSpaceOf(const fs::path& folder) {
    {
        std::lock_guard<std::mutex> lock(seamMutex);
        if (freeSpaceProbe) return freeSpaceProbe(folder);
    }
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) != 0)
        throw FileIoError("フォルダの内容を読み込めません", pathText(folder) + reason(errno));
    return {static_cast<std::uintmax_t>(vfs.f_bavail) * vfs.f_frsize, static_cast<std::uintmax_t>(vfs.f_frsize)};
}

void setFreeSpaceProbe(std::function<FreeSpace(const fs::path&)> probe) {
    std::lock_guard<std::mutex> lock(seamMutex);
    freeSpaceProbe = std::move(probe);
}

std::string megabytes(std::uintmax_t bytes, Rounding rounding) {
    const std::uintmax_t add = rounding == Rounding::Up ? (1u << 20) - 1 : rounding == Rounding::Nearest ? 1u << 19 : 0;
    const std::uintmax_t tenths = (bytes * 10 + add) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

void checkFreeSpace(const CopyPlan& plan, const std::string& folderText) {
    if (plan.toWrite() == 0) return;
    const FreeSpace space = freeSpaceOf(plan.to);
    const std::uintmax_t need = spaceNeeded(plan, space.blockSize);
    if (need <= space.available) return;
    // Need rounded up, free space down: the message never shows the space as enough.
    throw NotEnoughSpaceError("空き容量が足りません", folderText + " (必要 " + megabytes(need, Rounding::Up) + " MB、空き " +
                                                megabytes(space.available, Rounding::Down) + " MB)");
}

void writePlan(const CopyPlan& plan, const CopyProgress& progress) {
    for (const fs::path& folder : plan.folders)
        if (!makeFolders(folder)) throw FileIoError("フォルダを作成できません", pathText(folder));
    std::uintmax_t written = 0;
    for (const CopyItem& f : plan.files) {
        if (!f.write) continue;
        if (progress) copyInPieces(f.source, f.target, [&](std::size_t n) { progress(written += n); });
        else copyFileAtomic(f.source, f.target);
    }
    syncDevice(plan.to);
}

void readBack(const CopyPlan& plan, const std::function<void()>& tick) {
    for (const CopyItem& f : plan.files) {
        if (!f.write) continue;
        if (tick) tick();
        {
            std::lock_guard<std::mutex> lock(seamMutex);
            if (readBackHook) readBackHook(f.target);
        }
        if (!sameBytes(f.source, f.target, true))
            throw VeskError("書き込んだデータが一致しません", pathText(f.target) + " (カードに異常がある可能性があります)");
    }
}

void setReadBackHook(std::function<void(const fs::path&)> hook) {
    std::lock_guard<std::mutex> lock(seamMutex);
    readBackHook = std::move(hook);
}

void copyTree(const fs::path& from, const fs::path& to) { writePlan(planTreeCopy(from, to)); }

} // namespace vesk
