#include "catalog/ConversionRun.h"

#include <algorithm>
#include <cstdio>

#include "cardcheck/CardCheck.h"
#include "cardformat/CatalogIdentity.h"
#include "cardformat/TreeFolders.h"
#include "cardformat/CheckListBackup.h"
#include "cardformat/DataTreeNames.h"
#include "catalog/ConvertedParts.h"
#include "catalog/DeploymentCopy.h"
#include "common/FolderLock.h"
#include "common/StopToken.h"
#include "common/TreeCopy.h"
#include "common/ConfirmedRun.h"
#include "common/ErrorText.h"
#include "common/errors.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"
#include "pictures/Form_PNGtoGDC.h"

namespace vesk {

namespace {

const char* const kSeparator = "---------------------------";

// Problems of the card check named in the failure; the rest are counted.
constexpr std::size_t kProblemsShown = 10;

// The card folders a run made for its lock (DEST, DEST/VESK_DS) are removed again when the
// run ends before its copy began: a run that copied nothing leaves the card as it found it.
// Declared before the run's locks, so it goes after them: the lock removes its file while
// it holds it, and Windows lets a removed file go (and its folder be removed) only once it
// is closed. A folder another run has begun to use meanwhile is not empty and stays.
class CardFoldersMadeForTheLock {
public:
    CardFoldersMadeForTheLock(const fs::path& dest, const fs::path& deploymentFolder)
        : dest_(dest), deploymentFolder_(deploymentFolder) {
        std::error_code ec;
        destExisted_ = fs::exists(dest_, ec);
        deployExisted_ = fs::exists(deploymentFolder_, ec);
    }
    ~CardFoldersMadeForTheLock() {
        if (keep || deployExisted_) return;
        std::error_code ec;
        fs::remove(deploymentFolder_, ec);  // only when empty
        if (!destExisted_) fs::remove(dest_, ec);
    }
    CardFoldersMadeForTheLock(const CardFoldersMadeForTheLock&) = delete;
    CardFoldersMadeForTheLock& operator=(const CardFoldersMadeForTheLock&) = delete;
    bool keep = false;

private:
    fs::path dest_, deploymentFolder_;
    bool destExisted_ = false, deployExisted_ = false;
};

} // namespace

ConversionRun::ConversionRun(WorkTree workTree, StatusSink& status, Prompts& prompts, ErrorStyle style,
                             const StopToken& stop, Disk& disk)
    : workTree_(std::move(workTree)), stop_(stop), disk_(disk, stop), status_(status, stop), prompts_(prompts),
      style_(style), defMake_(std::make_unique<TDefMake>(workTree_, status_, prompts, disk_)),
      pictures_(std::make_unique<TPNGtoGDC>(workTree_, status_, prompts, disk_)) {}

ConversionRun::~ConversionRun() = default;

std::string formatElapsed(std::chrono::seconds elapsed) {
    long long s = elapsed.count();
    if (s < 0) s = 0;
    s %= 24 * 3600;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

RunResult ConversionRun::fail(const std::exception& error, const fs::path& tableSource, const std::string& note) {
    // Field errors carry no path of their own: they concern the catalog text that was being
    // converted (none outside the catalog conversion).
    const std::string subject = tableSource.empty() ? std::string() : pathText(tableSource);
    const std::string logged = errorText(error, ErrorStyle::Console, subject);
    const std::string shown = errorText(error, style_, subject);
    const std::string text = note.empty() ? shown : shown + "\n" + note;
    status_.caption("エラー発生");
    status_.log(logged);
    if (!note.empty()) status_.log(note);
    prompts_.message(MessageIcon::Error, text);
    status_.backEnabled(true);
    return {RunOutcome::Failed, text};
}

std::optional<VeskError> ConversionRun::refusePicturesOfAnotherCatalog(const fs::path& definition,
                                                                       const fs::path& sourceRoot, const fs::path& card) {
    if (workTree_.lastConversionUnfinished()) return VeskError(kUnfinishedConversionMessage);
    if (defMake_->DefinitionOfAnotherCatalog(definition))
        return VeskError("変換元のカタログが変換済みデータと一致しません。「データと画像を変換」で変換してください",
                         folderText(sourceRoot));
    if (cardHoldsAnotherCatalog(card, workTree_)) return VeskError(kCardOfAnotherCatalogMessage, folderText(card));
    return std::nullopt;
}

RunResult ConversionRun::Run(const ConversionRequest& request) {
    try {
        return runSteps(request);
    } catch (const StoppedError& stopped) {
        // The window is closing: nothing more is shown. Other stops are the front end's to say.
        if (stopped.reason() == StopReason::CloseQuestion) return {RunOutcome::Cancelled, {}};
        throw;
    }
}

RunResult ConversionRun::runSteps(const ConversionRequest& request) {
    prompts_.beep();
    settings_ = ConversionSettings{};
    settings_.source.root = request.source;
    settings_.deploymentFolder = request.card();
    settings_.type = request.type;

    const std::string question = startQuestion("変換元データのフォルダ", folderText(request.source),
                                               "変換済みデータの保存フォルダ", folderText(request.card()));
    if (!prompts_.confirm(question)) return {RunOutcome::Declined, {}};

    status_.clearLog();
    status_.caption("データ変換中です。");
    const auto start = std::chrono::steady_clock::now();

    CardFoldersMadeForTheLock cardFolders(request.destination, request.card());
    RunLocks locks;
    std::variant<CatalogSource, RunResult> prepared = prepare(request, locks);
    if (const RunResult* end = std::get_if<RunResult>(&prepared)) return *end;
    const CatalogSource& catalog = std::get<CatalogSource>(prepared);

    if (auto end = convert(catalog, request.type)) return *end;
    const auto converted = std::chrono::steady_clock::now();

    status_.caption("データ変換終了。");
    status_.log(kSeparator);
    status_.caption("ファイルコピー中です。");
    status_.log("ファイルコピー作業開始");
    status_.eventPump();
    // From here a stop or a failure leaves the card's folders: the copy may have begun.
    cardFolders.keep = true;
    if (auto end = copyToCard(request.card(), request.type)) return *end;
    if (auto end = checkTheCard(request.card(), request.type)) return *end;
    if (auto end = markTheCardComplete(request.card())) return *end;
    return close(std::chrono::duration_cast<std::chrono::seconds>(converted - start));
}

std::variant<CatalogSource, RunResult> ConversionRun::prepare(const ConversionRequest& request, RunLocks& locks) {
    const fs::path card = request.card();
    // Before anything is written: the copy must not land in its own source, and the run
    // holds the work tree and the card for itself, then clears what interrupted runs left.
    try {
        if (isConvertedTree(request.destination))
            throw VeskError("指定したフォルダは変換済みデータのフォルダです。その上のフォルダを指定してください",
                            folderText(request.destination));
        RefuseCopyIntoItself(workTree_.root(), card);
        locks.add(workTree_.root(), LockUse::Writes);
        locks.add(card, LockUse::Writes);
        RemoveLeftovers(disk_, workTree_.root());
        RemoveLeftovers(disk_, card);
    } catch (const VeskError& e) {
        status_.backEnabled(false);
        status_.show();
        return fail(e, {});
    }

    for (const fs::path& folder : workTree_.convertedFolders())
        disk_.makeFolders(folder);  // a failure shows at the first write
    status_.backEnabled(false);
    status_.show();
    status_.eventPump();

    std::optional<fs::path> definition;
    try {
        if (const auto cdata = findEntry(request.source, "CDATA"); cdata && isFolder(*cdata))
            definition = findFirstMatch(*cdata, "C??DEF.TXT");
    } catch (const VeskError& e) {
        return fail(e, {});  // a source folder that cannot be listed
    }
    if (!definition) {
        const std::string sep(1, fs::path::preferred_separator);
        const std::string line = "ファイル " + sep + "CDATA" + sep + "C??DEF.TXTが見つかりませんでした。";
        status_.caption("エラー発生");
        status_.log(line);
        status_.log("作業を終了します");
        prompts_.beep();
        status_.backEnabled(true);
        return RunResult{RunOutcome::NoDefinitionFile, line + ": " + folderText(request.source)};
    }
    const std::string name = pathText(definition->filename());
    const CatalogSource catalog{request.source, name.substr(1, 2)};
    settings_.source = catalog;
    status_.log("\"" + name + "\" 発見");
    status_.log(kSeparator);
    status_.progressPosition(0);

    defMake_->mainTableSource.clear();
    if (request.type == ConversionType::PicturesOnly) {
        try {
            if (const auto refusal = refusePicturesOfAnotherCatalog(*definition, request.source, card))
                return fail(*refusal, {});
        } catch (const std::exception& e) {
            return fail(e, defMake_->mainTableSource);
        }
    }
    return catalog;
}

std::optional<RunResult> ConversionRun::convert(const CatalogSource& catalog, ConversionType type) {
    bool inCatalog = false;
    try {
        // The parts this run converts are written anew: no file of an earlier conversion
        // stays among them. A data conversion is marked unfinished until its part is written.
        ClearConvertedParts(workTree_, type);
        for (const fs::path& folder : workTree_.convertedFolders()) makeFolders(folder);
        if (type != ConversionType::PicturesOnly) {
            workTree_.markConversionUnfinished(disk_);
            inCatalog = true;
            defMake_->Button1Click(catalog);
            inCatalog = false;
            workTree_.markConversionFinished(disk_);
            status_.eventPump();
        }
        if (type != ConversionType::DataOnly) {
            pictures_->Button1Click(catalog);
            if (type == ConversionType::PicturesOnly) status_.eventPump();
        }
    } catch (const StoppedError&) {
        throw;
    } catch (const std::exception& e) {
        return fail(e, inCatalog ? defMake_->mainTableSource : fs::path());
    }
    return std::nullopt;
}

std::optional<RunResult> ConversionRun::copyToCard(const fs::path& card, ConversionType type) {
    const std::string incomplete = folderText(card) + " のデータは不完全です。もう一度データ変換を行ってください。";
    bool cardIncomplete = false;
    const auto start = std::chrono::steady_clock::now();
    try {
        CopyWorkTree(disk_, workTree_, card, type, backupStamp(), status_, &cardIncomplete, stop_);
    } catch (StoppedError& e) {
        if (cardIncomplete) e.note = incomplete;
        throw;
    } catch (const NotEnoughSpaceError& e) {
        return fail(e, {});  // found out before the card was touched
    } catch (const std::exception& e) {
        return fail(e, {}, cardIncomplete ? incomplete : std::string());
    }
    // After the count line: the copy's time, which the elapsed time at the end leaves out.
    status_.log(kCardWriteTimeLabel + formatElapsed(std::chrono::duration_cast<std::chrono::seconds>(
                                          std::chrono::steady_clock::now() - start)));
    return std::nullopt;
}

std::optional<RunResult> ConversionRun::checkTheCard(const fs::path& cardFolder, ConversionType type) {
    const DiskCard card(cardFolder);
    const DiskCard workTree(workTree_.root());
    CheckOptions options;
    options.ignoreIncompleteMark = true;  // the copy's own mark: removed once this check ends well
    options.workTree = &workTree;
    const CheckReport report = checkCard(card, options, [this] { status_.eventPump(); });
    std::vector<std::string> problems;
    for (const CheckFinding& f : report.findings) {
        const std::string text = errorText(VeskError(f.what, card.shown(f.file)), ErrorStyle::Console);
        // Only the part this run wrote can fail it: a file no conversion writes (pellaro's
        // colour file, another program's) or one of the part it left alone (the data part a
        // pictures-only run leaves missing) is a warning.
        if (f.problem && convertsPart(type, partWritten(f.file)))
            problems.push_back(text);
        else
            status_.log("警告: " + text);
    }
    const FreeSpace space = freeSpaceOf(disk_, cardFolder);
    for (const std::string& line : summaryLines(report, space.known())) status_.log(line);
    if (problems.empty()) return std::nullopt;

    std::string text = "カードの検査で問題が見つかりました (" + std::to_string(problems.size()) + " 件)";
    const std::size_t shown = std::min<std::size_t>(problems.size(), kProblemsShown);
    for (std::size_t i = 0; i < shown; ++i) text += "\n" + problems[i];
    if (problems.size() > shown) text += "\nほか " + std::to_string(problems.size() - shown) + " 件";
    return fail(VeskError(text), {});
}

std::optional<RunResult> ConversionRun::markTheCardComplete(const fs::path& card) {
    try {
        markCardComplete(disk_, card);
    } catch (const StoppedError&) {
        throw;
    } catch (const std::exception& e) {
        return fail(e, {});
    }
    return std::nullopt;
}

RunResult ConversionRun::close(std::chrono::seconds elapsed) {
    status_.caption("作業終了しました。");
    status_.log(kSeparator);
    status_.log("作業終了");
    status_.log(formatElapsed(elapsed));
    status_.backEnabled(true);
    prompts_.beep();
    return {RunOutcome::Done, {}};
}

} // namespace vesk
