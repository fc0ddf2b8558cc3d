#pragma once
// TMainForm: the one fixed-size frame of the program. It makes every page from the page
// table (in a stacked widget: showing a page brings it to the front), offers them the
// wizard flow, and owns the three runs, so that no second job can start while one runs.
#include <map>
#include <memory>

#include <QWidget>

#include "common/ConfirmedRun.h"
#include "common/Disk.h"
#include "common/StopToken.h"
#include "cardformat/WorkTree.h"
#include "ui/WizardFlow.h"

class QStackedWidget;

namespace vesk {
class ConversionRun;
class ExportRun;
class ImportRun;
} // namespace vesk

namespace vesk::ui {

class Page;
class PumpStatus;

class TMainForm : public QWidget, public WizardFlow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 497;
    static constexpr int kClientHeight = 380;

    // workTree: where a conversion builds its tree and the import reads the day tables.
    // prompts and files: the message boxes and the file dialog (test doubles in tests).
    // disk: where the runs read and write (the system's files; a double in tests).
    TMainForm(WorkTree workTree, Prompts& prompts, FileChooser& files, QWidget* parent = nullptr,
              Disk& disk = realDisk());
    ~TMainForm() override;

    Page* page(PageId id) const;
    QWidget* currentPage() const;
    QStackedWidget* pages() const { return stack_; }

    // The export run, made at start-up and kept until exit (the tests read its job's choices).
    ExportRun& exportRun() { return *exportRun_; }

    // The wizard flow.
    void showPage(PageId id) override;
    void forward(PageId id) override;
    WizardChoices choices() const override;
    Prompts& prompts() override { return *prompts_; }
    const WorkTree& workTree() const override { return workTree_; }
    FileChooser& files() override { return files_; }
    RunResult run(const ConversionRequest& request) override;
    RunResult run(const ImportRequest& request, const std::function<void()>& beforeJob = {}) override;
    RunResult run(const ExportRequest& request) override;
    bool cancelRequested() const override { return cancelRequested_; }
    void stopRun() override;
    void quit() override;

    // Makes SIGTERM, SIGINT and SIGHUP stop the program (vesk's main; the tests): the
    // handlers set the runs' stop token, so a run busy between two event pumps sees it at
    // its next file boundary, and write the signal into the stop pipe, which the window's
    // event loop watches (stopForSignal), so an idle window or an open box answers too. A
    // second signal ends the program at once; "中止" is no signal. One frame at a time
    // watches them (the latest that asked).
    void watchStopSignals();
    // A stop signal, on the window's thread: an open box is answered as by Esc; a run stops
    // at its next file boundary as for "中止" (the status window says so, with the note of an
    // incomplete card), then the window closes; with no run it closes at once. The program
    // then ends with the exit status 128 + the number.
    void stopForSignal(int number);
    // The status vesk exits with: 0, or 128 + the signal that ended it.
    int exitStatus() const { return exitStatus_; }

protected:
    // Idle: closes. During a job: the close question, unless a signal is stopping it.
    void closeEvent(QCloseEvent* event) override;

private:
    void setPagesEnabled(bool enabled);
    // Runs one job step with every page's input disabled (the runs' job guard).
    void guardJob(const std::function<void()>& job);
    // The job guard of a check list run: beforeJob, then guardJob.
    JobGuard pageGuard(std::function<void()> beforeJob = {});
    // Runs a whole run with a fresh stop token (a signal's request stays) and enables the
    // pages again; a run stopped by "中止" or a signal says so in the status window; ends the
    // program when the user closed the window (the run then returns Cancelled itself) or a
    // signal came meanwhile.
    RunResult finishRun(const std::function<RunResult()>& run, bool conversion = false);

    WorkTree workTree_;
    FileChooser& files_;
    std::unique_ptr<Prompts> prompts_;
    std::unique_ptr<PumpStatus> pumpStatus_;
    QStackedWidget* stack_;
    std::map<PageId, Page*> pages_;
    // The runs' stop token: set by "中止" (stopRun), by Yes to the close question and by the
    // stop signals' handlers (watchStopSignals).
    StopToken stop_;
    std::unique_ptr<ConversionRun> conversionRun_;
    std::unique_ptr<ImportRun> importRun_;
    std::unique_ptr<ExportRun> exportRun_;
    bool busy_ = false;
    bool cancelRequested_ = false;
    int exitStatus_ = 0;
};

} // namespace vesk::ui
