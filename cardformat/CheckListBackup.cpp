/*
 * Names and creates a run's backup folder, and routes the question whether a check list file holds
 * anything to the test for its kind.
 */
#include "cardformat/CheckListBackup.h"

#include <ctime>

#include "cardformat/CheckFiles.h"
#include "common/errors.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"
#include "platform/SystemFiles.h"

namespace vesk {

bool checkListFileHoldsAnything(CheckListKind kind, std::string_view bytes) {
    return kind == CheckListKind::Check ? checkFileHoldsAnything(bytes) : recordFileHoldsAnything(bytes);
}

std::string backupStamp() {
    const std::tm local = platform::localTime(std::time(nullptr));
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path makeBackupFolder(const fs::path& cardList, const std::string& stamp, Disk& disk) {
    const std::string name = std::string(kBackupFolderPrefix) + stamp;
    fs::path backup = cardList / pathFromText(name);
    platform::FileFacts facts;
    int err = 0;
    // The number is appended to the first name and not to the last try, so a second clash gives
    // "-3" and not "-2-3".
    for (int n = 2; disk.facts(backup, facts, err); ++n) backup = cardList / pathFromText(name + "-" + std::to_string(n));
    if (!disk.makeFolders(backup)) throw FileIoError("フォルダを作成できません", pathText(backup));
    return backup;
}

} // namespace vesk
