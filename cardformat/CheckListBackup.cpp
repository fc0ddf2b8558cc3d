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

fs::path makeBackupFolder(const fs::path& cardList, const std::string& stamp) {
    const std::string name = std::string(kBackupFolderPrefix) + stamp;
    std::error_code ec;
    fs::path backup = cardList / pathFromText(name);
    for (int n = 2; fs::exists(backup, ec); ++n) backup = cardList / pathFromText(name + "-" + std::to_string(n));
    if (!makeFolders(backup)) throw FileIoError("フォルダを作成できません", pathText(backup));
    return backup;
}

} // namespace vesk
