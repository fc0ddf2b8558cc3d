#include "catalog/ConversionRun.h"

#include <cstdio>

#include "catalog/DeploymentCopy.h"
#include "common/FolderLock.h"
#include "common/StopRequest.h"
#include "common/TreeCopy.h"
#include "common/errors.h"
#include "common/files.h"

#if __has_include("pictures/Form_PNGtoGDC.h")
#include "pictures/Form_PNGtoGDC.h"
#define VESK_HAVE_PICTURE_JOB 1
#else
#define VESK_HAVE_PICTURE_JOB 0
#endif

namespace vesk {

namespace {

const char* const kSeparator = "---------------------------";

// The message of an error with the file it concerns. Field errors carry no path of their
// own: they concern the catalog text that was being converted.
std::string describe(const VeskError& e, const fs::path& tableSource) {
    const bool fieldError = dynamic_cast<const ConvertError*>(&e) || dynamic_cast<const ListIndexError*>(&e);
    if (fieldError) return tableSource.empty() ? e.message() : e.message() + ": " + pathText(tableSource);
    return e.subject().empty() ? e.message() : e.message() + ": " + e.subject();
}

// The card folders a run made for its lock (DEST, DEST/VESK_DS) are removed again, with the
// lock file, when the run ends before its copy began: a run that copied nothing leaves the
// card as it found it. Declared after the run's locks, so it goes while they are held.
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
        fs::remove(deploymentFolder_ / kLockFileName, ec);  // the lock is still held: removed early
        fs::remove(deploymentFolder_, ec);                   // only when empty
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

#if VESK_HAVE_PICTURE_JOB
struct ConversionRun::PictureJob {
    PictureJob(const fs::path& programFolder, StatusSink& status, Prompts& prompts)
        : job(programFolder, status, prompts) {}
    void run(const fs::path& sourceRoot, StatusSink&) {
        job.sourceRoot = sourceRoot;
        job.Button1Click();
    }
    TPNGtoGDC job;
};
bool ConversionRun::picturesAvailable() { return true; }
#else
struct ConversionRun::PictureJob {
    PictureJob(const fs::path&, StatusSink&, Prompts&) {}
    void run(const fs::path&, StatusSink& status) { status.log("画像変換は未実装のため省略 (画像は変換されません)"); }
};
bool ConversionRun::picturesAvailable() { return false; }
#endif

ConversionRun::ConversionRun(fs::path programFolder, StatusSink& status, Prompts& prompts)
    : programFolder_(std::move(programFolder)), status_(status), prompts_(prompts),
      defMake_(std::make_unique<TDefMake>(programFolder_, status, prompts)),
      pictures_(std::make_unique<PictureJob>(programFolder_, status, prompts)) {}

ConversionRun::~ConversionRun() = default;

std::string formatElapsed(std::chrono::seconds elapsed) {
    long long s = elapsed.count();
    if (s < 0) s = 0;
    s %= 24 * 3600;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string folderText(const fs::path& folder) {
    std::string text = pathText(folder);
    if (text.empty() || text.back() != fs::path::preferred_separator) text += fs::path::preferred_separator;
    return text;
}

RunResult ConversionRun::fail(const std::string& message, const std::string& note) {
    const std::string text = note.empty() ? message : message + "\n" + note;
    status_.caption("エラー発生");
    status_.log(message);
    if (!note.empty()) status_.log(note);
    prompts_.message(MessageIcon::Error, text);
    status_.backEnabled(true);
    return {RunOutcome::Failed, text};
}

void ConversionRun::convertPictures() { pictures_->run(settings_.sourceRoot, status_); }

RunResult ConversionRun::Run(const fs::path& sourceFolder, const fs::path& destFolder, ConversionType type) {
    prompts_.beep();
    settings_ = ConversionSettings{};
    settings_.sourceRoot = sourceFolder;
    settings_.deploymentFolder = destFolder / "VESK_DS";
    settings_.workTree = programFolder_ / "DATA";
    settings_.type = type;

    const std::string question = "以下の設定でデータ作成作業を開始します。よろしいですか？\r\n\r\n変換元データのフォルダ\r\n" +
                                 folderText(settings_.sourceRoot) + "\r\n\r\n変換済みデータの保存フォルダ\r\n" +
                                 folderText(settings_.deploymentFolder);
    if (!prompts_.confirm(question)) return {RunOutcome::Declined, {}};

    status_.clearLog();
    status_.caption("データ変換中です。");
    const auto start = std::chrono::steady_clock::now();

    // Before anything is written: the copy must not land in its own source, and the run
    // holds the work tree and the card for itself, then clears what interrupted runs left.
    RunLocks locks;
    CardFoldersMadeForTheLock cardFolders(destFolder, settings_.deploymentFolder);
    try {
        RefuseCopyIntoItself(settings_.workTree, settings_.deploymentFolder);
        locks.add(settings_.workTree, LockUse::Writes);
        locks.add(settings_.deploymentFolder, LockUse::Writes);
        RemoveLeftovers(settings_.workTree);
        RemoveLeftovers(settings_.deploymentFolder);
    } catch (const VeskError& e) {
        status_.backEnabled(false);
        status_.show();
        return fail(describe(e, {}));
    }

    for (const char* folder : {"CDATA", "MDATA", "SYSTEM", "CheckList", "DataFull"})
        makeFolders(settings_.workTree / folder);  // a failure shows at the first write
    status_.backEnabled(false);
    status_.show();
    status_.eventPump();

    std::optional<fs::path> definition;
    try {
        if (const auto cdata = findEntry(settings_.sourceRoot, "CDATA"); cdata && isFolder(*cdata))
            definition = findFirstMatch(*cdata, "C??DEF.TXT");
    } catch (const VeskError& e) {
        return fail(describe(e, {}));  // a source folder that cannot be listed
    }
    if (!definition) {
        const std::string sep(1, fs::path::preferred_separator);
        const std::string line = "ファイル " + sep + "CDATA" + sep + "C??DEF.TXTが見つかりませんでした。";
        status_.caption("エラー発生");
        status_.log(line);
        status_.log("作業を終了します");
        prompts_.beep();
        status_.backEnabled(true);
        return {RunOutcome::NoDefinitionFile, line + ": " + folderText(settings_.sourceRoot)};
    }
    const std::string name = definition->filename().string();
    settings_.catalogNumber = name.substr(1, 2);
    status_.log("\"" + name + "\" 発見");
    status_.log(kSeparator);
    status_.progressPosition(0);

    defMake_->sourceRoot = settings_.sourceRoot;
    defMake_->catalogNumber = settings_.catalogNumber;
    defMake_->mainTableSource.clear();

    bool inCatalog = false;
    try {
        if (type != ConversionType::PicturesOnly) {
            inCatalog = true;
            defMake_->Button1Click();
            inCatalog = false;
            status_.eventPump();
        }
        if (type != ConversionType::DataOnly) {
            convertPictures();
            if (type == ConversionType::PicturesOnly) status_.eventPump();
        }
    } catch (const CancelledError&) {
        throw;
    } catch (const VeskError& e) {
        return fail(describe(e, inCatalog ? defMake_->mainTableSource : fs::path()));
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    const auto end = std::chrono::steady_clock::now();

    status_.caption("データ変換終了。");
    status_.log(kSeparator);
    status_.caption("ファイルコピー中です。");
    status_.log("ファイルコピー作業開始");
    status_.eventPump();

    const std::string incomplete =
        folderText(settings_.deploymentFolder) + " のデータは不完全です。もう一度データ変換を行ってください。";
    cardFolders.keep = true;
    try {
        CopyWorkTree(programFolder_, settings_.deploymentFolder, status_);
    } catch (StoppedError& e) {
        e.note = incomplete;
        throw;
    } catch (const CancelledError&) {
        throw;
    } catch (const std::exception& e) {
        const auto* ve = dynamic_cast<const VeskError*>(&e);
        return fail(ve ? describe(*ve, {}) : std::string(e.what()), incomplete);
    }

    status_.caption("作業終了しました。");
    status_.log(kSeparator);
    status_.log("作業終了");
    status_.log(formatElapsed(std::chrono::duration_cast<std::chrono::seconds>(end - start)));
    status_.backEnabled(true);
    prompts_.beep();
    return {RunOutcome::Done, {}};
}

} // namespace vesk
