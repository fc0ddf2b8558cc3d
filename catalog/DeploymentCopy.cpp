#include "catalog/DeploymentCopy.h"

#include <algorithm>
#include <ctime>
#include <regex>
#include <set>

#include "common/errors.h"
#include "common/files.h"

namespace vesk {

namespace {

const char* const kKinds[] = {"Check", "C_Memo", "D_Buy"};

std::string dayFileName(int kind, const std::string& day) { return std::string(kKinds[kind]) + day + ".dat"; }

// Day numbers (as written in the names) of the check, memo and purchase files in a folder.
std::set<std::string> daysIn(const fs::path& folder) {
    static const std::regex pattern("^(Check|C_Memo|D_Buy)([0-9]+)\\.dat$");
    std::set<std::string> days;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::smatch m;
        if (std::regex_match(name, m, pattern)) days.insert(m[2].str());
    }
    return days;
}

bool cardFileHoldsAnything(int kind, const fs::path& file) {
    const std::string bytes = readFile(file);
    return kind == 0 ? checkFileHoldsAnything(bytes) : recordFileHoldsAnything(bytes);
}

} // namespace

bool checkFileHoldsAnything(std::string_view bytes) {
    if (bytes.size() < 2) return false;
    const unsigned count = static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
    return count > 0;
}

bool recordFileHoldsAnything(std::string_view bytes) {
    if (bytes.size() <= 2) return false;
    return std::any_of(bytes.begin() + 2, bytes.end(), [](char c) { return c != 0; });
}

std::optional<fs::path> BackupCheckFiles(const WorkTree& workTree, const fs::path& deploymentFolder,
                                         const std::string& stamp) {
    const fs::path workList = workTree.checkList();
    const fs::path cardList = deploymentFolder / "CheckList";
    std::error_code ec;
    if (!fs::is_directory(cardList, ec)) return std::nullopt;

    std::vector<std::string> daysToSave;
    for (const std::string& day : daysIn(workList)) {
        bool holds = false;
        for (int kind = 0; kind < 3 && !holds; ++kind) {
            const std::string name = dayFileName(kind, day);
            if (fs::exists(workList / name, ec) && fs::is_regular_file(cardList / name, ec))
                holds = cardFileHoldsAnything(kind, cardList / name);
        }
        if (holds) daysToSave.push_back(day);
    }
    if (daysToSave.empty()) return std::nullopt;

    fs::path backup = cardList / ("Backup-" + stamp);
    for (int n = 2; fs::exists(backup, ec); ++n) backup = cardList / ("Backup-" + stamp + "-" + std::to_string(n));
    if (!makeFolders(backup)) throw FileIoError("フォルダを作成できません", pathText(backup));
    for (const std::string& day : daysToSave) {
        for (int kind = 0; kind < 3; ++kind) {
            const fs::path from = cardList / dayFileName(kind, day);
            if (!fs::exists(from, ec)) continue;
            fs::rename(from, backup / from.filename(), ec);
            if (ec) throw FileIoError("ファイルを移動できません", pathText(from) + " (" + ec.message() + ")");
        }
    }
    return backup;
}

std::string backupStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

void CopyWorkTree(const WorkTree& workTree, const fs::path& deploymentFolder, StatusSink& status) {
    makeFolders(deploymentFolder);  // a failure shows in the copy itself
    if (const auto backup = BackupCheckFiles(workTree, deploymentFolder, backupStamp()))
        status.log("カードのチェックデータを退避しました: " + pathText(*backup));
    copyTree(workTree.root(), deploymentFolder);
}

} // namespace vesk
