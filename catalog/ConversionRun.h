#pragma once
// The conversion run: from the catalog data folder to the handheld data tree on the card.
// It asks for confirmation, then runs its steps in order: prepare (the locks, the work
// tree's folders, the definition file found), convert (the catalog conversion and/or the
// image conversion job), copy (the work tree into <destination>/VESK_DS), check (the card
// check of the copy) and the removal of the card's mark of an unfinished copy, which the
// copy made before it changed the card. Used by the wizard and by vesk-cli; it never
// touches a window.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "catalog/Form_DefMake.h"
#include "cardformat/TreeFolders.h"
#include "common/Disk.h"
#include "common/ErrorText.h"
#include "common/PathText.h"
#include "common/FolderLock.h"
#include "common/RunResult.h"
#include "common/StopPollingStatus.h"
#include "common/StopToken.h"
#include "cardformat/WorkTree.h"
#include "common/errors.h"
#include "common/prompts.h"
#include "common/settings.h"
#include "common/status.h"

namespace vesk {

namespace fs = std::filesystem;

class TPNGtoGDC;

struct ConversionRequest {
    fs::path source;       // the folder holding CDATA, MDATA, PDATA
    fs::path destination;  // the tree lands in destination/VESK_DS
    ConversionType type = ConversionType::Both;
    // The card's tree the run writes: destination/VESK_DS.
    fs::path card() const { return destination / pathFromText(std::string(kCardTreeName)); }
};

class ConversionRun {
public:
    // workTree: where the data tree is built before it is copied. Errors are shown in style
    // (the status log keeps the console's "message: file"). stop: the front end's stop token,
    // which the jobs, the copy and the card check poll at their event pumps and file
    // boundaries (a run no one stops leaves it out). disk: where the jobs read and write and
    // the copy goes (the system's files unless a test hands in its own); the run wraps it in
    // a StoppingDisk with its token.
    ConversionRun(WorkTree workTree, StatusSink& status, Prompts& prompts, ErrorStyle style,
                  const StopToken& stop = StopToken::never(), Disk& disk = realDisk());
    ~ConversionRun();
    ConversionRun(const ConversionRun&) = delete;
    ConversionRun& operator=(const ConversionRun&) = delete;

    // The whole run. Its end is shown in the status sink; a failure also as an error box
    // naming the file concerned. A stop (StoppedError, common/StopToken.h) for the close
    // question returns Cancelled with nothing more shown; any other (the "中止" button, a
    // signal) is passed on, with the note that the card's tree is incomplete when the copy
    // had begun.
    RunResult Run(const ConversionRequest& request);

    TDefMake& defMake() { return *defMake_; }
    // The parameters of the latest run: the request's, and the catalog number once found.
    const ConversionSettings& settings() const { return settings_; }

private:
    RunResult runSteps(const ConversionRequest& request);

    // The steps, in order. Each returns the result that ends the run there, or goes on (its
    // value, or no result).
    // Before anything is converted: refuses a destination that is a converted tree or a copy
    // into its own source, takes the locks (held by locks for the whole run), removes what
    // interrupted runs left, makes the work tree's folders, finds the definition text
    // (C??DEF.TXT) and applies a pictures-only run's refusals. Its value: the catalog.
    std::variant<CatalogSource, RunResult> prepare(const ConversionRequest& request, RunLocks& locks);
    // Clears the parts the run converts from the work tree and runs the jobs on the catalog.
    std::optional<RunResult> convert(const CatalogSource& catalog, ConversionType type);
    // Copies the work tree to the card (CopyWorkTree); a failure after the card changed
    // says that the card's tree is incomplete.
    std::optional<RunResult> copyToCard(const fs::path& card, ConversionType type);
    // The card check of the copied tree (its own mark of an unfinished copy ignored, the work
    // tree telling which missing cut pages the catalog lacks): its findings and summary in
    // the status log; fails the run when a file of a part it converts has a problem.
    std::optional<RunResult> checkTheCard(const fs::path& card, ConversionType type);
    // Once the copy and its check have ended well: removes the card's mark of an unfinished
    // copy (the copy's, or one an earlier run left).
    std::optional<RunResult> markTheCardComplete(const fs::path& card);
    // The closing lines with the time the run took up to the end of its conversion.
    RunResult close(std::chrono::seconds elapsed);

    // Shows error (naming tableSource for a field error) and its note; returns Failed.
    RunResult fail(const std::exception& error, const fs::path& tableSource, const std::string& note = {});
    // A pictures-only run pairs its pictures with the data part of the work tree and of the
    // card: refused, before anything is cleared or written, when the work tree's last data
    // conversion did not finish, when the source's definition text is of another catalog
    // than the work tree's (compared by content, so the same catalog in another folder
    // passes) or when the card's data part is of another catalog than the work tree's.
    std::optional<VeskError> refusePicturesOfAnotherCatalog(const fs::path& definition, const fs::path& sourceRoot,
                                                            const fs::path& card);

    WorkTree workTree_;
    const StopToken& stop_;
    StoppingDisk disk_;  // the disk handed in, stopping at file boundaries once stop_ is set
    StopPollingStatus status_;  // the front end's sink, polling stop_ at every event pump
    Prompts& prompts_;
    ErrorStyle style_;
    std::unique_ptr<TDefMake> defMake_;
    std::unique_ptr<TPNGtoGDC> pictures_;
    ConversionSettings settings_;
};

// Elapsed time as "hh:nn:ss"; whole days are dropped.
std::string formatElapsed(std::chrono::seconds elapsed);

// The log line after the copy's count line: this label and the copy's time, formatted as
// the elapsed time ("カードへの書き込み 00:00:21"). The elapsed time the run logs at its end
// leaves the copy out.
inline constexpr const char* kCardWriteTimeLabel = "カードへの書き込み ";

} // namespace vesk
