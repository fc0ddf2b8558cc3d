#include "common/TreeCopy.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/FolderLock.h"
#include "common/ErrorText.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"
#include "platform/SystemFiles.h"

namespace vesk {

namespace {

struct FolderId {
    std::uint64_t volume;
    std::uint64_t index;
    bool operator==(const FolderId& o) const { return volume == o.volume && index == o.index; }
};

FolderId idOfFacts(const platform::FileFacts& facts) { return {facts.volume, facts.index}; }

std::string reason(int err) { return std::string(" (") + reasonText(err) + ")"; }

[[noreturn]] void cannotList(const fs::path& folder, int err) {
    throw FileIoError("フォルダの内容を読み込めません", pathText(folder) + reason(err));
}

class OpenFile {
public:
    OpenFile(Disk& disk, const fs::path& p, platform::OpenFor use = platform::OpenFor::Reading) : disk_(disk) {
        int err = 0;
        fd_ = disk_.open(p, use, err);
        if (fd_ == platform::kNoFile) throw FileIoError("ファイルを読み込めません", pathText(p) + reason(err));
    }
    ~OpenFile() {
        int ignored = 0;
        disk_.close(fd_, ignored);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    Disk::Handle fd() const { return fd_; }

private:
    Disk& disk_;
    Disk::Handle fd_;
};

// Fills buffer as far as the file goes; the count read (short only at the end).
std::size_t readFull(Disk& disk, Disk::Handle fd, char* buffer, std::size_t size, const fs::path& p) {
    std::size_t done = 0;
    while (done < size) {
        int err = 0;
        const long long n = disk.read(fd, buffer + done, size - done, err);
        if (n < 0) throw FileIoError("ファイルを読み込めません", pathText(p) + reason(err));
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// True when both files hold the same bytes. dropCache: read b past the page cache.
bool sameBytes(Disk& disk, const fs::path& a, const fs::path& b, bool dropCache) {
    OpenFile fa(disk, a), fb(disk, b, dropCache ? platform::OpenFor::ReadingUncached : platform::OpenFor::Reading);
    constexpr std::size_t kChunk = 1 << 16;
    std::vector<char> bufA(kChunk), bufB(kChunk);
    while (true) {
        const std::size_t na = readFull(disk, fa.fd(), bufA.data(), kChunk, a);
        const std::size_t nb = readFull(disk, fb.fd(), bufB.data(), kChunk, b);
        if (na != nb || std::memcmp(bufA.data(), bufB.data(), na) != 0) return false;
        if (na < kChunk) return true;
    }
}

// copyFileAtomic through memory, in pieces, each made to reach the device one piece behind
// (write-behind), the whole file awaited before its rename; kept is told the bytes of the
// file the device keeps after each piece. Returns the bytes copied.
std::uintmax_t copyInPieces(Disk& disk, const fs::path& src, const fs::path& dst,
                            const std::function<void(std::uintmax_t)>& kept) {
    platform::FileFacts facts;
    int err = 0;
    if (!disk.facts(src, facts, err) && err == ENOENT) throw FileNotFoundError(pathText(src));  // as copyFileAtomic says it
    OpenFile from(disk, src);
    ReplacingFile file(disk, dst);
    std::vector<char> buffer(kFilePiece);  // the pieces saveAtomic writes, so a copy makes the same writes
    std::uintmax_t copied = 0;
    while (true) {
        const std::size_t n = readFull(disk, from.fd(), buffer.data(), kFilePiece, src);
        if (n == 0) break;
        file.writeNow(std::string_view(buffer.data(), n));
        copied += n;
        kept(file.keepWritten());
        if (n < kFilePiece) break;
    }
    file.commit(true);
    return copied;
}

struct Walker {
    Disk& disk;
    CopyPlan& plan;
    std::optional<FolderId> destination;
    std::vector<FolderId> onPath;

    void folder(const fs::path& from, const fs::path& to, const FolderId& id) {
        onPath.push_back(id);
        platform::FileFacts there;
        int err = 0;
        if (disk.facts(to, there, err) && !there.folder) throw FileIoError("フォルダを作成できません", pathText(to));
        plan.folders.push_back(to);
        // The target folder's names as spelled there, listed when a target is first found.
        std::optional<std::vector<std::string>> namesThere;
        for (const std::string& name : namesOn(disk, from)) {
            if (isTempFileName(name) || name == kLockFileName) continue;
            disk.fileBoundary();
            const fs::path src = from / pathFromText(name);
            platform::FileFacts facts;
            if (!disk.facts(src, facts, err)) {
                if (err == ENOENT) continue;  // a link to nothing: nothing to copy
                cannotList(src, err);
            }
            if (facts.folder) {
                const FolderId sub = idOfFacts(facts);
                if (destination && sub == *destination) continue;  // never copy into itself
                if (std::find(onPath.begin(), onPath.end(), sub) != onPath.end()) cannotList(src, ELOOP);
                folder(src, to / pathFromText(name), sub);
            } else if (facts.regular) {
                file(src, to / pathFromText(name), facts.size, [&] {
                    if (!namesThere) namesThere = namesOn(disk, to);
                    return std::binary_search(namesThere->begin(), namesThere->end(), name);
                });
            }
        }
        onPath.pop_back();
    }

    // spelledThere: whether the target folder holds the name in exactly this spelling.
    void file(const fs::path& src, const fs::path& dst, std::uintmax_t size, const std::function<bool()>& spelledThere) {
        CopyItem item{src, dst, size, 0, true};
        platform::FileFacts facts;
        int err = 0;
        if (disk.facts(dst, facts, err)) {
            if (facts.folder) throw FileIoError("ファイルを作成できません", pathText(dst));
            if (facts.regular) {
                item.replacedSize = facts.size;
                // Where names match in any case (FAT, Windows) the file found may be spelled
                // otherwise (c_list1.dat of another tool): it is replaced under this name,
                // whatever its bytes, since the handheld and the card check look names up exactly.
                item.write = item.replacedSize != size || !spelledThere() || !sameBytes(disk, src, dst, false);
            }
        }
        plan.files.push_back(std::move(item));
    }
};

std::optional<FolderId> idOf(Disk& disk, const fs::path& p) {
    platform::FileFacts facts;
    int err = 0;
    if (!disk.facts(p, facts, err) || !facts.folder) return std::nullopt;
    return idOfFacts(facts);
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

void CopyPlan::leaveOut(const fs::path& source) {
    files.erase(std::remove_if(files.begin(), files.end(), [&](const CopyItem& f) { return f.source == source; }),
                files.end());
}

CopyPlan planTreeCopy(Disk& disk, const fs::path& from, const fs::path& to) {
    CopyPlan plan;
    plan.from = from;
    plan.to = to;
    platform::FileFacts facts;
    int err = 0;
    if (!disk.facts(from, facts, err)) {
        if (err == ENOENT) throw FileNotFoundError(pathText(from));
        cannotList(from, err);
    }
    if (!facts.folder) throw FileNotFoundError(pathText(from));
    Walker walker{disk, plan, idOf(disk, to), {}};
    walker.folder(from, to, idOfFacts(facts));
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

FreeSpace freeSpaceOf(Disk& disk, const fs::path& folder) {
    FreeSpace space;
    int err = 0;
    if (!disk.freeSpace(folder, space, err))
        throw FileIoError("フォルダの内容を読み込めません", pathText(folder) + reason(err));
    return space;
}

std::string megabytes(std::uintmax_t bytes, Rounding rounding) {
    const std::uintmax_t add = rounding == Rounding::Up ? (1u << 20) - 1 : rounding == Rounding::Nearest ? 1u << 19 : 0;
    const std::uintmax_t tenths = (bytes * 10 + add) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

void checkFreeSpace(Disk& disk, const CopyPlan& plan, const std::string& folderText, StatusSink& status) {
    if (plan.toWrite() == 0) return;
    const FreeSpace space = freeSpaceOf(disk, plan.to);
    if (!space.measured) {
        status.log("空き容量を確かめられません: " + folderText);
        return;
    }
    const std::uintmax_t need = spaceNeeded(plan, space.blockSize);
    if (need <= space.available) return;
    // Need rounded up, free space down: the message never shows the space as enough.
    throw NotEnoughSpaceError("空き容量が足りません", folderText + " (必要 " + megabytes(need, Rounding::Up) + " MB、空き " +
                                                megabytes(space.available, Rounding::Down) + " MB)");
}

void writePlan(Disk& disk, const CopyPlan& plan, const CopyProgress& progress) {
    for (const fs::path& folder : plan.folders)
        if (!disk.makeFolders(folder)) throw FileIoError("フォルダを作成できません", pathText(folder));
    std::uintmax_t done = 0;  // bytes of the files written and on the device
    for (const CopyItem& f : plan.files) {
        if (!f.write) continue;
        if (!progress) {
            copyFileAtomic(disk, f.source, f.target);
            continue;
        }
        done += copyInPieces(disk, f.source, f.target, [&](std::uintmax_t kept) { progress(done + kept); });
        progress(done);
    }
    syncDevice(disk, plan.to);
}

void readBack(Disk& disk, const CopyPlan& plan, const std::function<void()>& tick) {
    for (const CopyItem& f : plan.files) {
        if (!f.write) continue;
        if (tick) tick();
        if (!sameBytes(disk, f.source, f.target, true))
            throw VeskError("書き込んだデータが一致しません", pathText(f.target) + " (カードに異常がある可能性があります)");
    }
}

} // namespace vesk
