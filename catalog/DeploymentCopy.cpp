#include "catalog/DeploymentCopy.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <set>

#include "catalog/ConvertedParts.h"
#include "cardformat/CheckListBackup.h"
#include "cardformat/DataTreeNames.h"
#include "common/BackgroundWork.h"
#include "common/ErrorText.h"
#include "common/ProgressText.h"
#include "common/errors.h"
#include "common/TreeCopy.h"
#include "common/AtomicFiles.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"
#include "platform/SystemFiles.h"

namespace vesk {

namespace {

constexpr CheckListKind kCheckListKinds[] = {CheckListKind::Check, CheckListKind::Memo, CheckListKind::Purchase};

bool cardFileHoldsAnything(Disk& disk, CheckListKind kind, const fs::path& file) {
    return checkListFileHoldsAnything(kind, readFile(disk, file));
}

// The name of a target below the copy's destination ('/' separators).
std::string nameOnCard(const CopyItem& f, const fs::path& to) { return f.target.lexically_relative(to).generic_string(); }

bool contains(const std::vector<int>& days, int day) { return std::find(days.begin(), days.end(), day) != days.end(); }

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

void RemoveLeftovers(Disk& disk, const fs::path& folder) {
    removeTempFilesBelow(disk, folder);
    std::error_code ec;
    const fs::path cardList = folder / pathFromText(std::string(kCheckListFolder));
    for (fs::directory_iterator it(cardList, ec), end; !ec && it != end; it.increment(ec))
        if (isBackupName(std::string(kCheckListFolder) + "/" + pathText(it->path().filename())) && fs::is_empty(it->path(), ec)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
}

fs::path incompleteMarkOf(const fs::path& deploymentFolder) { return treePath(deploymentFolder, kIncompleteMark); }

void markCardIncomplete(Disk& disk, const fs::path& deploymentFolder, bool* cardIncomplete) {
    saveAtomic(disk, incompleteMarkOf(deploymentFolder), {});
    if (cardIncomplete) *cardIncomplete = true;
    syncDevice(disk, deploymentFolder);
}

void markCardComplete(Disk& disk, const fs::path& deploymentFolder) {
    const fs::path mark = incompleteMarkOf(deploymentFolder);
    platform::FileFacts facts;
    int err = 0;
    if (!disk.facts(mark, facts, err)) return;
    if (!disk.remove(mark)) throw FileIoError("ファイルを削除できません", pathText(mark));
    syncDevice(disk, deploymentFolder);
}

CardSurvey surveyCard(Disk& disk, const WorkTree& workTree, const fs::path& deploymentFolder, ConversionType type) {
    CardSurvey survey;
    survey.tree = planTreeCopy(disk, workTree.root(), deploymentFolder);
    survey.unfinishedMark = workTree.unfinishedMark();
    std::set<std::string> inTree;
    for (const CopyItem& f : survey.tree.files)
        if (f.source != survey.unfinishedMark) inTree.insert(nameOnCard(f, deploymentFolder));

    // Check files the copy would replace, read when the card holds one of that name, then
    // the stale ones; a day is read up to its first file that holds anything.
    std::vector<int> daysHolding;
    std::error_code ec;
    for (const CopyItem& f : survey.tree.files) {
        if (!f.write || f.source == survey.unfinishedMark) continue;
        const std::string name = nameOnCard(f, deploymentFolder);
        const auto file = checkListFileOf(name);
        if (file && !contains(daysHolding, file->day) && isFileOn(disk, f.target) &&
            cardFileHoldsAnything(disk, file->kind, f.target)) {
            survey.holdingUserData.insert(name);
            daysHolding.push_back(file->day);
        }
    }
    // The card's files of the converted parts that the new work tree does not hold.
    for (const std::string& name : convertedFilesIn(deploymentFolder, type)) {
        if (inTree.count(name)) continue;
        const fs::path path = deploymentFolder / pathFromText(name);
        const std::uintmax_t size = fs::file_size(path, ec);
        survey.stale.push_back({name, ec ? 0 : size});
        const auto file = checkListFileOf(name);
        if (file && !contains(daysHolding, file->day) && cardFileHoldsAnything(disk, file->kind, path)) {
            survey.holdingUserData.insert(name);
            daysHolding.push_back(file->day);
        }
    }
    return survey;
}

DeploymentPlan planDeployment(const CardSurvey& survey) {
    DeploymentPlan plan;
    plan.copy = survey.tree;
    plan.copy.leaveOut(survey.unfinishedMark);
    const fs::path& card = plan.copy.to;
    const auto holds = [&](const std::string& name) { return survey.holdingUserData.count(name) > 0; };

    // Check files about to be replaced that hold the user's marks go to a backup folder
    // first, in the order of the listing.
    for (const CopyItem& f : plan.copy.files) {
        if (!f.write) continue;
        const std::string name = nameOnCard(f, card);
        const auto file = checkListFileOf(name);
        if (file && !contains(plan.backupDays, file->day) && holds(name)) plan.backupDays.push_back(file->day);
    }
    // Check files of days the new catalog lacks: the day's files go into the backup when one
    // of them holds anything, else they are removed with the other stale files.
    for (const CardFile& f : survey.stale) {
        const auto file = checkListFileOf(f.name);
        if (file && !contains(plan.backupDays, file->day) && holds(f.name)) plan.backupDays.push_back(file->day);
    }
    for (const CardFile& f : survey.stale) {
        const auto file = checkListFileOf(f.name);
        if (file && contains(plan.backupDays, file->day)) continue;  // moved
        plan.removals.push_back(f.name);
        plan.copy.freedBytes += f.size;
    }
    // The days moved aside are written anew: the backup keeps the old files, so nothing on
    // the card is freed by replacing them.
    for (CopyItem& f : plan.copy.files)
        if (const auto file = checkListFileOf(nameOnCard(f, card)); file && contains(plan.backupDays, file->day))
            f.writeAnew();
    return plan;
}

bool changesCard(const DeploymentPlan& plan) {
    return !plan.backupDays.empty() || !plan.removals.empty() || plan.copy.toWrite() > 0;
}

std::optional<fs::path> applyDeployment(Disk& disk, const DeploymentPlan& plan, const std::string& backupStamp,
                                        StatusSink& status, bool* cardIncomplete, const StopToken& stop) {
    const fs::path& deploymentFolder = plan.copy.to;
    checkFreeSpace(disk, plan.copy, pathText(deploymentFolder / ""), status);
    // Folders first: one that cannot be made (a read-only card) fails before any file changes.
    for (const fs::path& folder : plan.copy.folders) makeFolderOrThrow(folder);
    // The card knows it is unfinished, on the card itself, before its first file changes.
    if (changesCard(plan)) markCardIncomplete(disk, deploymentFolder, cardIncomplete);
    if (cardIncomplete) *cardIncomplete = true;
    std::optional<fs::path> backup;
    if (!plan.backupDays.empty()) {
        backup = moveToBackup(deploymentFolder / pathFromText(std::string(kCheckListFolder)), plan.backupDays, backupStamp);
        status.log("カードのチェックデータを退避しました: " + pathText(*backup));
    }
    for (const std::string& name : plan.removals) removeFile(deploymentFolder / pathFromText(name));
    removeEmptiedFolders(deploymentFolder, plan.removals, {});
    // The writes, syncs and read-back run on a worker; this thread shows the bytes the card
    // keeps of the bytes to write, in units that fit the bar's range, with their text.
    const std::uintmax_t total = plan.copy.bytesToWrite();
    const std::uintmax_t unit = total / std::numeric_limits<int>::max() + 1;
    status.progressRange(0, static_cast<int>(total / unit));
    std::atomic<std::uintmax_t> kept{0};
    const auto start = std::chrono::steady_clock::now();
    const auto shown = [&] {
        const std::uintmax_t k = kept.load();
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        status.progressPosition(static_cast<int>(k / unit));
        status.progressText(copyProgressText(k, total, elapsed));
    };
    shown();
    bool written = false;  // every file written and synced (set by the worker, read after it ended)
    BackgroundWork work(stop);
    try {
        work.run(
            status,
            [&] {
                writePlan(disk, plan.copy, [&](std::uintmax_t k) {
                    kept = k;
                    work.poll();
                });
                written = true;
                readBack(disk, plan.copy, [&] { work.poll(); });
            },
            shown);
    } catch (const StoppedError&) {
        if (written && cardIncomplete) *cardIncomplete = false;  // stopped during the read-back
        throw;
    }
    if (cardIncomplete) *cardIncomplete = false;
    std::string counts = "書き込み " + std::to_string(plan.copy.toWrite()) + " 個 (" +
                         megabytes(plan.copy.bytesToWrite()) + " MB)、変更なし " +
                         std::to_string(plan.copy.files.size() - plan.copy.toWrite()) + " 個";
    if (!plan.removals.empty())
        counts += "、削除 " + std::to_string(plan.removals.size()) + " 個 (" + megabytes(plan.copy.freedBytes) + " MB)";
    status.log(counts);
    return backup;
}

std::optional<fs::path> CopyWorkTree(Disk& disk, const WorkTree& workTree, const fs::path& deploymentFolder,
                                     ConversionType type, const std::string& backupStamp, StatusSink& status,
                                     bool* cardIncomplete, const StopToken& stop) {
    if (cardIncomplete) *cardIncomplete = false;
    makeFolderOrThrow(deploymentFolder);
    // Comparing the card with the work tree reads both (every file of a re-run): on the
    // worker too, with the bar's text saying so.
    status.progressPosition(0);  // an empty bar, not the last job's full one
    status.progressText(kComparingText);
    std::optional<CardSurvey> survey;
    BackgroundWork(stop).run(status, [&] { survey = surveyCard(disk, workTree, deploymentFolder, type); });
    return applyDeployment(disk, planDeployment(*survey), backupStamp, status, cardIncomplete, stop);
}

} // namespace vesk
