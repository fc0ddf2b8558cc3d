#pragma once
// The planned tree copy behind the deployment copy: list the source tree and compare each
// file with the one it would replace (spelling of the name, size, then bytes), check that what must be
// written fits, write only the files that differ (each through a temporary file and a
// rename, its bytes awaited on the device), sync the volume, then read back what was written and compare it with the source.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Disk.h"
#include "common/errors.h"
#include "common/status.h"

namespace vesk {

namespace fs = std::filesystem;

struct CopyItem {
    fs::path source;
    fs::path target;
    std::uintmax_t size = 0;          // of the source file
    std::uintmax_t replacedSize = 0;  // of the file it replaces at the target (0: none)
    bool write = false;               // false: the target already holds these bytes under this very name

    // The target's file is moved away before the copy: written whatever it held, replacing
    // nothing.
    void writeAnew() {
        write = true;
        replacedSize = 0;
    }
};

struct CopyPlan {
    fs::path from, to;
    std::vector<fs::path> folders;  // target folders, parents first
    std::vector<CopyItem> files;
    std::uintmax_t freedBytes = 0;  // of the files removed at the destination before writing

    std::size_t toWrite() const;
    std::uintmax_t bytesToWrite() const;
    // Drops the file of that source from the plan (a file the copy never takes along).
    void leaveOut(const fs::path& source);
};

// Every call below goes through the disk handed in (common/Disk.h).

// Lists from (links followed) and compares every file with its namesake below to. Where
// names match in any case, a namesake spelled otherwise is written anew under the source's name.
// Temporary files and the lock file are left out, and so is a folder that is the
// destination itself. A folder that cannot be listed (no permission, a link loop) throws
// FileIoError "フォルダの内容を読み込めません" with the folder and the system's reason.
// Each entry is a file boundary (Disk::fileBoundary): a run's disk stops there.
CopyPlan planTreeCopy(Disk& disk, const fs::path& from, const fs::path& to);

// Bytes the plan needs on the destination: the sizes of the files to write, each rounded up
// to the block size, minus the sizes of the files they replace, plus the largest of them
// (its temporary file stands beside its target until the rename), minus the bytes the copy
// frees by removing files first (freedBytes). Never below 0.
std::uintmax_t spaceNeeded(const CopyPlan& plan, std::uintmax_t blockSize);

// The free space the disk gives for the folder; failure: FileIoError.
FreeSpace freeSpaceOf(Disk& disk, const fs::path& folder);

// The copy does not fit: nothing was changed at the destination.
class NotEnoughSpaceError : public VeskError {
public:
    using VeskError::VeskError;
};

// Throws NotEnoughSpaceError "空き容量が足りません" naming folder (the destination as the user knows
// it) with the need and the free space in MB when the plan does not fit. A file system
// that reports no size is not judged: status logs "空き容量を確かめられません: <folder>" and
// the copy relies on its write errors.
void checkFreeSpace(Disk& disk, const CopyPlan& plan, const std::string& folderText, StatusSink& status);

// Told the bytes the destination keeps so far (made to reach the device), after each piece
// written (at most kFilePiece bytes); it may throw (StoppedError) to stop the copy there.
using CopyProgress = std::function<void(std::uintmax_t kept)>;

// Creates the plan's folders, writes the files that differ, then syncs the destination.
// With progress (the deployment copy) each file is written in pieces made to reach the
// device one piece behind, the last one awaited before its rename, so the bytes told are
// bytes the device keeps (the names with the volume's sync at the end); without (test trees)
// the files are copied by the system and synced once at the end. Each file's start is a file
// boundary (Disk::fileBoundary): a run's disk stops there.
void writePlan(Disk& disk, const CopyPlan& plan, const CopyProgress& progress = {});

// Reads back every file the plan wrote, past the page cache where the system allows it,
// and compares it with its source. A difference throws VeskError "書き込んだデータが
// 一致しません" naming the file. tick, when given, is called after each file.
void readBack(Disk& disk, const CopyPlan& plan, const std::function<void()>& tick = {});

// A byte count in MB with one decimal ("12.5").
enum class Rounding { Down, Nearest, Up };
std::string megabytes(std::uintmax_t bytes, Rounding rounding = Rounding::Nearest);

} // namespace vesk
