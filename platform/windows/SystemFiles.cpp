/*
 * Gives Win32 file calls an errno contract: where a call takes err, a failure sets it from
 * GetLastError, and after a success it means nothing. A FileHandle is the HANDLE itself as an
 * integer; openFile hands it out and the caller closes it once. Reads and writes move the handle's
 * position and may do less than asked, so a caller loops. Flushing rests on whole files, and the
 * range and volume calls are fitted around that.
 */
#include "platform/SystemFiles.h"

#include <cerrno>
#include <cstring>
#include <windows.h>

#include "platform/windows/Wide.h"

namespace vesk::platform {

namespace {

HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

// Call this before any other system call, which could replace the thread's last error. A number
// with no close match becomes EIO, so err isn't 0 after a failure.
int lastErrno() { return errnoOf(GetLastError()); }

} // namespace

FileHandle openFile(const fs::path& path, OpenFor use, int& err) {
    DWORD access = GENERIC_READ;
    // Sharing for deletion is what lets removeFile take away a lock file that is still open.
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    DWORD disposition = OPEN_EXISTING;
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    switch (use) {
    case OpenFor::Reading:
    case OpenFor::LockingReadOnly: break;
    case OpenFor::ReadingUncached: flags |= FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_WRITE_THROUGH; break;
    // CREATE_NEW fails with EEXIST when the name is taken, while OPEN_ALWAYS below opens what is
    // there or creates it. Neither truncates.
    case OpenFor::NewFile:
        access = GENERIC_WRITE;
        disposition = CREATE_NEW;
        break;
    case OpenFor::Locking:
        access = GENERIC_READ | GENERIC_WRITE;
        disposition = OPEN_ALWAYS;
        break;
    }
    const HANDLE h = CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        err = lastErrno();
        return kNoFile;
    }
    return reinterpret_cast<FileHandle>(h);
}

void closeFile(FileHandle file) {
    if (file != kNoFile) CloseHandle(handleOf(file));
}

bool closeWrittenFile(FileHandle file, int& err) {
    if (CloseHandle(handleOf(file))) return true;
    err = lastErrno();
    return false;
}

long long readSome(FileHandle file, char* buffer, std::size_t size, int& err) {
    DWORD n = 0;
    // ReadFile counts in 32 bits, so one call is capped at 1 GiB. A plain cast would turn a
    // request for 4 GiB into 0 bytes, which looks like the end of the file.
    const DWORD want = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    if (!ReadFile(handleOf(file), buffer, want, &n, nullptr)) {
        // Some handles report the end as an error; the caller sees the same 0 as for an ordinary
        // end.
        if (GetLastError() == ERROR_HANDLE_EOF) return 0;
        err = lastErrno();
        return -1;
    }
    return n;
}

long long writeSome(FileHandle file, const char* bytes, std::size_t size, int& err) {
    DWORD n = 0;
    // The same cap as in readSome: a 3 GiB buffer needs at least three calls, each going on from
    // the count returned.
    const DWORD want = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    if (!WriteFile(handleOf(file), bytes, want, &n, nullptr)) {
        err = lastErrno();
        return -1;
    }
    return n;
}

long long systemCopy(FileHandle, FileHandle, std::size_t, int& err) {
    // The same number systemCopy gives on Linux when the kernel can't copy, so the caller's
    // fallback through memory serves both.
    err = EOPNOTSUPP;
    return -1;
}

bool flushFile(FileHandle file, int& err) {
    if (FlushFileBuffers(handleOf(file))) return true;
    err = lastErrno();
    return false;
}

// No write-behind: the start flushes the whole file, and the wait finds it done.
bool startFlushRange(FileHandle file, std::uint64_t, std::uint64_t size, int& err) {
    return size == 0 || flushFile(file, err);
}

// The range isn't looked at: the answer holds only after startFlushRange has succeeded for the
// same data.
bool waitFlushRange(FileHandle, std::uint64_t, std::uint64_t, int&) { return true; }

bool flushFileAt(const fs::path& path, int& err) {
    // FlushFileBuffers needs a handle with write access, hence GENERIC_WRITE although nothing is
    // written.
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        err = lastErrno();
        return false;
    }
    const bool flushed = FlushFileBuffers(h) != 0;
    // Translated before CloseHandle, which could change the last error.
    if (!flushed) err = lastErrno();
    CloseHandle(h);
    return flushed;
}

bool replaceFile(const fs::path& from, const fs::path& to, int& err) {
    // Write-through holds the return until the move is on the disk. Without MOVEFILE_COPY_ALLOWED,
    // a move to another volume fails with EXDEV instead of becoming a copy that could stop half
    // way.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    err = lastErrno();
    return false;
}

// A link is opened as itself (FILE_FLAG_OPEN_REPARSE_POINT), so the link is removed and its target
// stays.
bool removeFile(const fs::path& path) {
    // The name goes at once, also while the file is open (a held lock file), as on Linux;
    // where the system cannot, it goes when the last handle is closed.
    const HANDLE h = CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    FILE_DISPOSITION_INFO_EX posix{FILE_DISPOSITION_FLAG_DELETE | FILE_DISPOSITION_FLAG_POSIX_SEMANTICS};
    bool removed = SetFileInformationByHandle(h, FileDispositionInfoEx, &posix, sizeof posix) != 0;
    if (!removed) {
        FILE_DISPOSITION_INFO pending{TRUE};
        removed = SetFileInformationByHandle(h, FileDispositionInfo, &pending, sizeof pending) != 0;
    }
    // Either kind of deletion is carried out at this close or later, so true means that the system
    // accepted it.
    CloseHandle(h);
    return removed;
}

// False tells the caller that flushVolume does nothing here, although it returns true, and that
// each file needs its own flush.
bool flushesVolume() { return false; }

bool flushVolume(const fs::path&, int&) { return true; }

namespace {

bool factsOfHandle(HANDLE h, FileFacts& facts, int& err) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info)) {
        err = lastErrno();
        return false;
    }
    facts.folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.regular = !facts.folder && (info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
    // Size and index arrive as 32-bit halves: high 1 and low 5 give 4294967301. The high half is
    // widened before the shift, which would otherwise lose it.
    facts.size = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    facts.volume = info.dwVolumeSerialNumber;
    facts.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

} // namespace

// Access 0 asks for facts only, so a file that another program holds without sharing can still be
// examined.
bool factsOf(const fs::path& path, FileFacts& facts, int& err) {
    // FILE_FLAG_BACKUP_SEMANTICS opens folders too; links are followed.
    const HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        err = lastErrno();
        return false;
    }
    const bool ok = factsOfHandle(h, facts, err);
    CloseHandle(h);
    return ok;
}

bool factsOf(FileHandle file, FileFacts& facts, int& err) { return factsOfHandle(handleOf(file), facts, err); }

bool freeSpace(const fs::path& folder, std::uintmax_t& available, std::uintmax_t& blockSize, std::uintmax_t& total,
               int& err) {
    ULARGE_INTEGER free{}, size{}, totalFree{};
    if (!GetDiskFreeSpaceExW(folder.c_str(), &free, &size, &totalFree)) {
        err = lastErrno();
        return false;
    }
    // This is what the calling user may still take, which a quota can make less than the disk's
    // free space.
    available = free.QuadPart;
    total = size.QuadPart;
    // Kept when the cluster size can't be found, since that doesn't fail the call.
    // GetDiskFreeSpaceW wants a volume's root, so the folder is first reduced to it; 8 sectors of
    // 512 bytes then give 4096.
    blockSize = 4096;
    std::wstring root(MAX_PATH + 1, L'\0');
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    if (GetVolumePathNameW(folder.c_str(), root.data(), static_cast<DWORD>(root.size())) &&
        GetDiskFreeSpaceW(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters) &&
        sectorsPerCluster * bytesPerSector > 0)
        blockSize = static_cast<std::uintmax_t>(sectorsPerCluster) * bytesPerSector;
    return true;
}

std::string reasonText(int err) { return std::strerror(err); }

long processId() { return static_cast<long>(GetCurrentProcessId()); }

std::tm localTime(std::time_t moment) {
    std::tm local{};
    // The Windows localtime_s takes the result first, the reverse of POSIX localtime_r.
    localtime_s(&local, &moment);
    return local;
}

} // namespace vesk::platform
