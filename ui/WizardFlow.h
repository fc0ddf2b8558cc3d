#pragma once
// What the frame offers its pages: showing a page by its id, moving forward onto a page that
// may start afresh, the choices made on the pages so far, and running the three jobs. Pages
// know this interface and the ids of the table, never another page.
#include <functional>

#include <QString>

#include "common/RunResult.h"
#include "cardformat/WorkTree.h"
#include "common/prompts.h"
#include "common/settings.h"
#include "ui/PageTable.h"

namespace vesk {
struct ConversionRequest;
struct ExportRequest;
struct ImportRequest;
} // namespace vesk

namespace vesk::ui {

class FileChooser;

// What the user chose on the pages, read from them when asked for. Each page fills in its
// own part (Page::gather).
struct WizardChoices {
    QString source;                              // the catalog folder (TMakeData02's tree)
    QString destination;                         // the folder that gets VESK_DS (TMakeData03's tree)
    ConversionType type = ConversionType::Both;  // TMakeDataTypeSelect
    QString checkList;                           // the check list CSV (TMakeCircleCheck01)
    QString card;                                // the VESK_DS folder the export reads (TMakePcCheck02)
    QString outputFolder;                        // the folder the export writes into (TMakePcCheck03)
    int colour = 0;                              // the export's default colour (TMakePcCheck04)
};

class WizardFlow {
public:
    virtual ~WizardFlow() = default;

    // Brings a page to the front; the page keeps what it holds.
    virtual void showPage(PageId page) = 0;
    // Beeps, lets the page start afresh (Page::enteredForward) and brings it to the front.
    virtual void forward(PageId page) = 0;
    // The choices the pages hold at this moment.
    virtual WizardChoices choices() const = 0;

    virtual Prompts& prompts() = 0;
    // Where the conversion builds its tree (the folder pages' hints look at it).
    virtual const WorkTree& workTree() const = 0;
    virtual FileChooser& files() = 0;

    // The three jobs. Each run asks first, then works with every page's input disabled
    // (beforeJob is called just before) and shows its own end. Closing the window during a
    // run asks "作業中です。中止して終了しますか？"; on Yes the job stops at its next file
    // boundary (or event pump), nothing more is asked, the program ends and the outcome is
    // Cancelled.
    virtual RunResult run(const ConversionRequest& request) = 0;
    virtual RunResult run(const ImportRequest& request, const std::function<void()>& beforeJob = {}) = 0;
    virtual RunResult run(const ExportRequest& request) = 0;
    // True once the user closed the window during a run (and answered Yes).
    virtual bool cancelRequested() const = 0;
    // Stops the running job at its next file boundary, as SIGINT stops vesk-cli: the
    // status window then says "作業を中断しました" (the stop button "中止").
    virtual void stopRun() = 0;

    // Closes the frame, which ends the program.
    virtual void quit() = 0;
};

// A check list run that reached its closing box: it ran through, or the job refused its
// input. Either way the wizard returns to the main menu.
inline bool ranThrough(const RunResult& result) {
    return result.outcome == RunOutcome::Done || result.outcome == RunOutcome::Refused;
}

} // namespace vesk::ui
