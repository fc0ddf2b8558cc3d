#pragma once
// The conversion run: from the catalog data folder to the handheld data tree on the card.
// It asks for confirmation, prepares the work tree, finds the definition file, runs the
// catalog conversion and/or the image conversion job and copies the work tree into
// <destination>/VESK_DS. Used by the wizard and by vesk-cli; it never touches a window.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "catalog/Form_DefMake.h"
#include "common/prompts.h"
#include "common/settings.h"
#include "common/status.h"

namespace vesk {

namespace fs = std::filesystem;

enum class RunOutcome {
    Done,              // converted and copied
    Declined,          // the user answered No: nothing changed
    NoDefinitionFile,  // CDATA/C??DEF.TXT not found: nothing converted or copied
    Failed,            // a conversion step or the copy failed
};

struct RunResult {
    RunOutcome outcome = RunOutcome::Done;
    // What went wrong, in the program's words, with the file concerned (UTF-8).
    std::string message;
    bool done() const { return outcome == RunOutcome::Done; }
};

class ConversionRun {
public:
    // programFolder: the folder whose DATA/ is the work tree.
    ConversionRun(fs::path programFolder, StatusSink& status, Prompts& prompts);
    ~ConversionRun();
    ConversionRun(const ConversionRun&) = delete;
    ConversionRun& operator=(const ConversionRun&) = delete;

    // sourceFolder holds CDATA (MDATA, PDATA); the tree lands in destFolder/VESK_DS.
    // A CancelledError from the status sink is passed on.
    RunResult Run(const fs::path& sourceFolder, const fs::path& destFolder, ConversionType type);

    TDefMake& defMake() { return *defMake_; }
    const ConversionSettings& settings() const { return settings_; }
    // False while the image conversion job is not part of the build.
    static bool picturesAvailable();

private:
    struct PictureJob;
    RunResult fail(const std::string& message, const std::string& note = {});
    void convertPictures();

    fs::path programFolder_;
    StatusSink& status_;
    Prompts& prompts_;
    std::unique_ptr<TDefMake> defMake_;
    std::unique_ptr<PictureJob> pictures_;
    ConversionSettings settings_;
};

// Elapsed time as "hh:nn:ss"; whole days are dropped.
std::string formatElapsed(std::chrono::seconds elapsed);

// Text of a folder for messages, ending with the path delimiter.
std::string folderText(const fs::path& folder);

} // namespace vesk
