#pragma once
// The backup of the user's check list files on a card: CheckList/Backup-<stamp>, where the
// conversion moves the files it is about to replace and the import copies them, whenever a
// day's file holds anything the user made (checks, memos, purchases).
#include <filesystem>
#include <string>
#include <string_view>

#include "cardformat/DataTreeNames.h"
#include "common/Disk.h"

namespace vesk {

namespace fs = std::filesystem;

// Whether a CheckList file holds anything (CheckFiles.h), by the test that fits the kind of a CheckList file, on its bytes.
bool checkListFileHoldsAnything(CheckListKind kind, std::string_view bytes);

// Local time as "yyyymmdd-hhmmss": the stamp a run takes at its start for its backup folder.
std::string backupStamp();

// Makes the new backup folder cardList/Backup-<stamp>, or Backup-<stamp>-2, -3, ... when
// that name is taken, and returns it. A folder that cannot be made throws FileIoError.
fs::path makeBackupFolder(const fs::path& cardList, const std::string& stamp, Disk& disk = realDisk());

} // namespace vesk
