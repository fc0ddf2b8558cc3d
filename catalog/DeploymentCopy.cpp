#include "catalog/DeploymentCopy.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>

#include "catalog/ConvertedParts.h"
#include "cardformat/CheckListBackup.h"
#include "cardformat/DataTreeNames.h"
#include "common/ErrorText.h"
#include "common/errors.h"
#include "common/TreeCopy.h"
#include "common/AtomicFiles.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"
#include "platform/SystemFiles.h"

namespace vesk {

namespace {

constexpr CheckListKind kCheckListKinds[] = {CheckListKind::Check, CheckListKind::Memo, CheckListKind::Purchase};

bool cardFileHoldsAnything(CheckListKind kind, const fs::path& file) {
    return checkListFileHoldsAnything(kind, readFile(file));
}

// Days of the check, memo and purchase files the plan writes into the card's cardList whose
// card file of that name holds anything, in the plan's order.
std::vector<int> daysToBackUp(const CopyPlan& plan, const fs::path& cardList) {
    std::vector<int> days;
    std::error_code ec;
    for (const CopyItem& f : plan.files) {
        if (!f.write || f.target.parent_path() != cardList) continue;
        const auto name = checkListNameOf(pathText(f.target.filename()));
        if (!name || std::find(days.begin(), days.end(), name->day) != days.end()) continue;
        if (fs::is_regular_file(f.target, ec) && cardFileHoldsAnything(name->kind, f.target)) days.push_back(name->day);
    }
    return days;
}

// Moves the card's three files of each day into a new Backup-<stamp> folder. A folder
// that ends up empty (a move failed first) is removed again.
fs::path moveToBackup(const fs::path& cardList, const std::vector<int>& days, const std::string& stamp) {
    std::error_code ec;
    const fs::path backup = makeBackupFolder(cardList, stamp);
    try {
        for (const int day : days) {
            for (const CheckListKind kind : kCheckListKinds) {
                const fs::path from = cardList / checkListFileName(kind, day);
                if (!fs::exists(from, ec)) continue;
                fs::rename(from, backup / from.filename(), ec);
                if (ec) throw FileIoError("ファイルを移動できません", pathText(from) + " (" + reasonText(ec) + ")");
            }
        }
    } catch (...) {
        fs::remove(backup, ec);  // only when empty
        throw;
    }
    return backup;
}

void makeFolderOrThrow(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        throw FileIoError("フォルダを作成できません", pathText(folder) + (ec ? " (" + reasonText(ec) + ")" : std::string()));
}

bool isInside(const fs::path& inner, const fs::path& outer) {
    const fs::path rel = inner.lexically_relative(outer);
    return !rel.empty() && *rel.begin() != "..";
}

fs::path resolved(const fs::path& p) {
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return (ec ? fs::absolute(p) : r).lexically_normal();
}

} // namespace

bool deploymentInsideWorkTree(const fs::path& workTree, const fs::path& deploymentFolder) {
    const fs::path work = resolved(workTree), deploy = resolved(deploymentFolder);
    return isInside(deploy, work) || deploy == work;
}

void RefuseCopyIntoItself(const fs::path& workTree, const fs::path& deploymentFolder) {
    const fs::path work = resolved(workTree), deploy = resolved(deploymentFolder);
    const std::string workText = pathText(workTree / ""), deployText = pathText(deploymentFolder / "");
    if (deploymentInsideWorkTree(workTree, deploymentFolder))
        throw VeskError("変換済みデータの保存フォルダが作業フォルダの中にあります", deployText + " (作業フォルダ: " + workText + ")");
    if (isInside(work, deploy))
        throw VeskError("作業フォルダが変換済みデータの保存フォルダの中にあります",
                        workText + " (変換済みデータの保存フォルダ: " + deployText + ")");
}

void RemoveLeftovers(const fs::path& folder) {
    removeTempFilesBelow(folder);
    std::error_code ec;
    const fs::path cardList = folder / pathFromText(std::string(kCheckListFolder));
    for (fs::directory_iterator it(cardList, ec), end; !ec && it != end; it.increment(ec))
        if (isBackupName(std::string(kCheckListFolder) + "/" + pathText(it->path().filename())) && fs::is_empty(it->path(), ec)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
}

std::optional<fs::path> CopyWorkTree(const WorkTree& workTree, const fs::path& deploymentFolder, ConversionType type,
                                     const std::string& backupStamp, StatusSink& status, bool* cardChanged) {
    if (cardChanged) *cardChanged = false;
    makeFolderOrThrow(deploymentFolder);
    CopyPlan plan = planTreeCopy(workTree.root(), deploymentFolder);
    const fs::path mark = workTree.unfinishedMark();
    plan.files.erase(std::remove_if(plan.files.begin(), plan.files.end(),
                                    [&](const CopyItem& f) { return f.source == mark; }),
                     plan.files.end());

    // The card's files of the converted parts that the new work tree does not hold.
    std::set<std::string> planned;
    for (const CopyItem& f : plan.files) planned.insert(f.target.lexically_relative(deploymentFolder).generic_string());
    std::vector<std::string> stale;
    for (const std::string& name : convertedFilesIn(deploymentFolder, type))
        if (!planned.count(name)) stale.push_back(name);

    // Check files about to be replaced that hold the user's marks go to a backup folder
    // first; their day's files are then all written anew (the backup keeps the old ones,
    // so nothing on the card is freed by replacing them).
    const fs::path cardList = deploymentFolder / pathFromText(std::string(kCheckListFolder));
    std::vector<int> days = daysToBackUp(plan, cardList);
    // Check files of days the new catalog lacks: the day's files go into the backup when one
    // of them holds anything, else they are removed with the other stale files.
    const auto checkListFileOf = [](const std::string& name) {
        const std::string folder = std::string(kCheckListFolder) + "/";
        return name.rfind(folder, 0) == 0 ? checkListNameOf(name.substr(folder.size())) : std::nullopt;
    };
    std::error_code ec;
    for (const std::string& name : stale) {
        const auto file = checkListFileOf(name);
        if (file && std::find(days.begin(), days.end(), file->day) == days.end() &&
            cardFileHoldsAnything(file->kind, deploymentFolder / pathFromText(name)))
            days.push_back(file->day);
    }
    std::vector<std::string> removals;
    std::uintmax_t freed = 0;
    for (const std::string& name : stale) {
        const auto file = checkListFileOf(name);
        if (file && std::find(days.begin(), days.end(), file->day) != days.end()) continue;  // moved
        removals.push_back(name);
        const std::uintmax_t size = fs::file_size(deploymentFolder / pathFromText(name), ec);
        if (!ec) freed += size;
    }
    plan.freedBytes = freed;
    std::set<fs::path> anew;
    for (const int day : days)
        for (const CheckListKind kind : kCheckListKinds) anew.insert(cardList / checkListFileName(kind, day));
    for (CopyItem& f : plan.files)
        if (anew.count(f.target)) {
            f.write = true;
            f.replacedSize = 0;
        }

    checkFreeSpace(plan, pathText(deploymentFolder / ""), status);
    // Folders first: one that cannot be made (a read-only card) fails before any file changes.
    for (const fs::path& folder : plan.folders) makeFolderOrThrow(folder);
    if (cardChanged) *cardChanged = true;
    std::optional<fs::path> backup;
    if (!days.empty()) {
        backup = moveToBackup(cardList, days, backupStamp);
        status.log("カードのチェックデータを退避しました: " + pathText(*backup));
    }
    for (const std::string& name : removals) removeFile(deploymentFolder / pathFromText(name));
    removeEmptiedFolders(deploymentFolder, removals, {});
    // The bar shows the bytes written of the bytes to write, in units that fit its range;
    // the window is pumped at most every 20 ms.
    const std::uintmax_t total = plan.bytesToWrite();
    const std::uintmax_t unit = total / std::numeric_limits<int>::max() + 1;
    status.progressRange(0, static_cast<int>(total / unit));
    status.progressPosition(0);
    auto lastPump = std::chrono::steady_clock::now();
    auto pumpNowAndThen = [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastPump < std::chrono::milliseconds(20)) return;
        lastPump = now;
        status.eventPump();
    };
    writePlan(plan, [&](std::uintmax_t written) {
        status.progressPosition(static_cast<int>(written / unit));
        pumpNowAndThen();
    });
    status.progressPosition(static_cast<int>(total / unit));
    readBack(plan, pumpNowAndThen);
    std::string counts = "書き込み " + std::to_string(plan.toWrite()) + " 個 (" + megabytes(plan.bytesToWrite()) +
                         " MB)、変更なし " + std::to_string(plan.files.size() - plan.toWrite()) + " 個";
    if (!removals.empty()) counts += "、削除 " + std::to_string(removals.size()) + " 個 (" + megabytes(freed) + " MB)";
    status.log(counts);
    return backup;
}

} // namespace vesk
