/*
 * Runs the two card commands on a common path: check the folder, take a shared lock, read the card
 * through a DiskCard, then print the findings and the result. Findings go to standard error and
 * the summary to standard output, so the two can be redirected apart. The exit status comes from
 * the report or from the list of failures.
 */
#include "cli/CardCommands.h"


#include <cstdio>
#include <optional>

#include "cardcheck/CardCheck.h"
#include "cardformat/CatalogIdentity.h"
#include "cardformat/TreeFolders.h"
#include "common/ErrorText.h"
#include "common/FolderLock.h"
#include "common/TreeCopy.h"
#include "common/errors.h"
#include "common/PathText.h"
#include "common/text.h"

namespace vesk::cli {

namespace fs = std::filesystem;

namespace {

// The card folder must exist. Its parent, given by mistake, is named as such rather than
// checked as a card without any file.
void needFolder(const fs::path& card) {
    // With the error_code overload, a folder that cannot be queried counts as not found instead of
    // throwing a filesystem_error.
    std::error_code ec;
    if (!fs::is_directory(card, ec)) throw VeskError("フォルダが見つかりません", pathText(card));
    // cardTreeIn is dereferenced only once isCardRoot has said yes.
    if (isCardRoot(card)) throw VeskError("VESK_DS フォルダを指定してください", pathText(*cardTreeIn(card)));
}

std::optional<uint64_t> freeSpace(const fs::path& card) {
    try {
        return freeSpaceOf(realDisk(), card).known();
    } catch (const VeskError&) {
        return std::nullopt;  // the summary then leaves the free space out
    }
}

// A finding in the words of a failure ("message: file"), a warning marked as such.
void printFinding(const CardFiles& card, const CheckFinding& f) {
    // This VeskError is never thrown; it only lets errorText word a finding like a failure.
    const std::string text = errorText(VeskError(f.what, card.shown(f.file)), ErrorStyle::Console);
    std::fprintf(stderr, "%s%s\n", f.problem ? "" : "警告: ", text.c_str());
}

} // namespace

int checkCard(const fs::path& card, const std::optional<WorkTree>& workTree) {
    needFolder(card);
    const SharedCardLock lock(card);
    const DiskCard disk(card);
    CheckOptions options;
    // Declared outside the if so that the lock and the work tree's reader last through the check
    // below.
    std::optional<SharedCardLock> workLock;
    std::optional<DiskCard> work;
    if (workTree) {
        std::error_code ec;
        if (!fs::is_directory(workTree->root(), ec)) throw VeskError("フォルダが見つかりません", pathText(workTree->root()));
        workLock.emplace(workTree->root());
        // Compared before any checking, so a work tree of another catalog ends the command without
        // a report.
        if (cardHoldsAnotherCatalog(card, *workTree)) throw VeskError(kCardOfAnotherCatalogMessage, pathText(card));
        // emplace returns the stored DiskCard, and options keeps a pointer to it.
        options.workTree = &work.emplace(workTree->root());
    }
    const CheckReport report = vesk::checkCard(disk, options);
    for (const CheckFinding& f : report.findings) printFinding(disk, f);
    std::printf("カードの検査: %s\n", pathText(card).c_str());
    for (const std::string& line : summaryLines(report, freeSpace(card))) std::printf("%s\n", line.c_str());
    return report.sound() ? 0 : 1;
}

int previewCard(const fs::path& card, const fs::path& outDir, PreviewWhat what, Disk& out) {
    needFolder(card);
    const SharedCardLock lock(card);
    const DiskCard disk(card);
    const PreviewResult result = vesk::previewCard(disk, outDir, what, out);
    for (const CheckFinding& f : result.failures) printFinding(disk, f);
    std::printf("PNG %s 個を書き出しました: %s\n", decimal(result.written).c_str(), pathText(outDir).c_str());
    if (!result.failures.empty())
        std::printf("読み込めない画像 %s 個を飛ばしました\n", decimal(static_cast<long long>(result.failures.size())).c_str());
    // Skipped pictures do not undo the PNGs already written; they only turn the status to 1.
    return result.failures.empty() ? 0 : 1;
}

} // namespace vesk::cli
