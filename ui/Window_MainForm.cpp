#include "ui/Window_MainForm.h"

#include <atomic>
#include <stdexcept>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QSocketNotifier>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "catalog/ConversionRun.h"
#include "checklist/ExportRun.h"
#include "checklist/ImportRun.h"
#include "common/ErrorText.h"
#include "common/StopToken.h"
#include "common/errors.h"
#include "platform/StopEvents.h"
#include "ui/CancelAwarePrompts.h"
#include "ui/Page.h"
#include "ui/PumpStatus.h"

namespace vesk::ui {

namespace {

// The stop token of the frame that watches the stop signals; the handlers read it.
std::atomic<StopToken*> signalledToken{nullptr};
static_assert(std::atomic<StopToken*>::is_always_lock_free, "a signal handler reads it");

} // namespace

TMainForm::TMainForm(WorkTree workTree, Prompts& prompts, FileChooser& files, QWidget* parent, Disk& disk)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      workTree_(workTree),
      files_(files),
      prompts_(std::make_unique<CancelAwarePrompts>(prompts, [this] { return cancelRequested_; })),
      pumpStatus_(std::make_unique<PumpStatus>()),
      stack_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Quillmoth  RizaVedav"));
    setFixedSize(kClientWidth, kClientHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    // Every page is made once, in the order of the table.
    for (const PageRow& row : pageTable()) {
        Page* made = row.make(*this);
        stack_->addWidget(made);
        pages_[row.id] = made;
    }
    // The status window is the conversion's status sink.
    auto* status = dynamic_cast<StatusSink*>(page(PageId::StatusForm));
    if (!status) throw std::logic_error("the status window is not a status sink");
    conversionRun_ = std::make_unique<ConversionRun>(workTree, *status, *prompts_, ErrorStyle::Window, stop_, disk);
    importRun_ = std::make_unique<ImportRun>(workTree, *pumpStatus_, *prompts_, ErrorStyle::Window, stop_, disk);
    exportRun_ = std::make_unique<ExportRun>(*pumpStatus_, *prompts_, ErrorStyle::Window, stop_, disk);

    showPage(PageId::MainMenu);
}

TMainForm::~TMainForm() {
    StopToken* mine = &stop_;
    signalledToken.compare_exchange_strong(mine, nullptr);
}

void TMainForm::watchStopSignals() {
    signalledToken.store(&stop_);
    const int readEnd = platform::installStopPipe(
        [](int number) noexcept {
            if (StopToken* token = signalledToken.load()) token->requestSignal(number);
        },
        // Only a signal counts as a first request: after "中止" a signal still stops gently.
        []() noexcept {
            const StopToken* token = signalledToken.load();
            return token && token->signal() != 0 ? 1 : 0;
        });
    if (readEnd < 0) return;  // no pipe on this system
    auto* notifier = new QSocketNotifier(static_cast<qintptr>(readEnd), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, readEnd] {
        while (const int number = platform::takeStopFromPipe(readEnd)) stopForSignal(number);
    });
}

void TMainForm::stopForSignal(int number) {
    if (exitStatus_ != 0) return;  // already ending
    stop_.requestSignal(number);   // set by the handler already, unless the pipe alone was written
    exitStatus_ = 128 + stop_.signal();
    // The boxes fall silent, and the end of a run closes the window (finishRun).
    cancelRequested_ = true;
    for (QWidget* each : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QDialog*>(each);
        if (box && box->isVisible()) box->reject();
    }
    if (busy_) return;
    close();
    QCoreApplication::exit(exitStatus_);
}

Page* TMainForm::page(PageId id) const {
    const auto found = pages_.find(id);
    if (found == pages_.end()) throw std::logic_error("a page missing from the page table");
    return found->second;
}

QWidget* TMainForm::currentPage() const { return stack_->currentWidget(); }

void TMainForm::showPage(PageId id) { stack_->setCurrentWidget(page(id)); }

void TMainForm::forward(PageId id) {
    prompts_->beep();
    page(id)->enteredForward();
    showPage(id);
}

WizardChoices TMainForm::choices() const {
    WizardChoices chosen;
    for (const auto& entry : pages_) entry.second->gather(chosen);
    return chosen;
}

void TMainForm::quit() { close(); }

void TMainForm::setPagesEnabled(bool enabled) {
    // The status window stays live: its back button is the run's to enable.
    QWidget* status = page(PageId::StatusForm);
    for (int i = 0; i < stack_->count(); ++i) {
        QWidget* each = stack_->widget(i);
        if (each != status) each->setEnabled(enabled);
    }
}

void TMainForm::guardJob(const std::function<void()>& job) {
    busy_ = true;
    setPagesEnabled(false);
    job();  // an error keeps the pages disabled until its box is closed (finishRun)
    busy_ = false;
    setPagesEnabled(true);
}

JobGuard TMainForm::pageGuard(std::function<void()> beforeJob) {
    return [this, beforeJob = std::move(beforeJob)](const std::function<void()>& job) {
        if (beforeJob) beforeJob();
        guardJob(job);
    };
}

RunResult TMainForm::finishRun(const std::function<RunResult()>& run, bool conversion) {
    if (busy_) return {RunOutcome::Failed, {}};
    stop_.reset();  // a window's request made after the last run ended stops nothing; a signal's does
    Page* statusPage = page(PageId::StatusForm);
    auto* status = dynamic_cast<StatusSink*>(statusPage);
    if (conversion) statusPage->conversionRunning(true);
    RunResult result;
    try {
        result = run();
    } catch (const StoppedError& stopped) {
        // "中止" or a signal (a stop for the close question is the run's own Cancelled): as
        // vesk-cli says it; the note tells when the card's tree is incomplete.
        result = {RunOutcome::Cancelled, stopped.note};
        if (conversion) {
            status->caption("作業を中断しました");
            status->log("作業を中断しました");
            if (!stopped.note.empty()) status->log(stopped.note);
            status->backEnabled(true);
        }
    } catch (const std::exception& error) {
        // Not expected: each run shows its own failures.
        result = {RunOutcome::Failed, errorText(error, ErrorStyle::Window)};
        prompts_->message(MessageIcon::Error, result.message);
    }
    stop_.reset();  // a signal's request stays: the program ends below
    if (conversion) statusPage->conversionRunning(false);
    if (busy_) {
        busy_ = false;
        setPagesEnabled(true);
    }
    // A signal ends the program, whether the window's loop has read the stop pipe yet or not.
    if (const int signal = stop_.signal()) stopForSignal(signal);
    if (cancelRequested_) {
        result.outcome = RunOutcome::Cancelled;
        close();
        QCoreApplication::exit(exitStatus_);  // 0 after the close question
    }
    return result;
}

void TMainForm::stopRun() { stop_.request(StopReason::StopButton); }

RunResult TMainForm::run(const ConversionRequest& request) {
    // The whole conversion, its question included, runs with the pages disabled.
    const RunResult result = finishRun([&] {
        RunResult ran;
        guardJob([&] { ran = conversionRun_->Run(request); });
        return ran;
    }, true);
    if (result.done()) page(PageId::StatusForm)->conversionDone(request.card());
    return result;
}

RunResult TMainForm::run(const ImportRequest& request, const std::function<void()>& beforeJob) {
    return finishRun([&] { return importRun_->Run(request, pageGuard(beforeJob)); });
}

RunResult TMainForm::run(const ExportRequest& request) {
    return finishRun([&] { return exportRun_->Run(request, pageGuard()); });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // A signal already stopping the run (the end of the Windows session, whose close comes
    // from Qt after the stop) closes without the question; the run's end ends the program.
    if (!busy_ || cancelRequested_ || stop_.signal() != 0) {
        event->accept();
        return;
    }
    // During a job: stop it at its next file boundary, then close (finishRun), or go on.
    event->ignore();
    if (!prompts_->confirm("作業中です。中止して終了しますか？") || !busy_) return;
    cancelRequested_ = true;
    stop_.request(StopReason::CloseQuestion);
}

} // namespace vesk::ui
