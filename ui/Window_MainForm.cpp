#include "ui/Window_MainForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "catalog/ConversionRun.h"
#include "checklist/ExportRun.h"
#include "checklist/ImportRun.h"
#include "common/errors.h"
#include "ui/CancelAwarePrompts.h"
#include "common/ErrorText.h"
#include "ui/PumpStatus.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakeCircleCheck01.h"
#include "ui/Window_MakeCircleCheck02.h"
#include "ui/Window_MakeData01.h"
#include "ui/Window_MakeData02.h"
#include "ui/Window_MakeData03.h"
#include "ui/Window_MakeDataTypeSelect.h"
#include "ui/Window_MakePcCheck01.h"
#include "ui/Window_MakePcCheck02.h"
#include "ui/Window_MakePcCheck03.h"
#include "ui/Window_MakePcCheck04.h"
#include "ui/Window_StatusForm.h"

TMainForm::TMainForm(vesk::WorkTree workTree, vesk::Prompts& prompts,
                     vesk::ui::FileChooser& files, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      files_(files),
      prompts_(std::make_unique<vesk::ui::CancelAwarePrompts>(prompts, [this] { return cancelRequested_; })),
      pumpStatus_(std::make_unique<vesk::ui::PumpStatus>([this] { return cancelRequested_; })),
      stack_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Quillmoth  RizaVedav"));
    setFixedSize(kClientWidth, kClientHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    // Every screen and job is made once, in the order of start-up.
    auto add = [this](auto* page) {
        stack_->addWidget(page);
        return page;
    };
    MakeData01 = add(new TMakeData01(*this));
    MakeData02 = add(new TMakeData02(*this));
    MakeData03 = add(new TMakeData03(*this));
    StatusForm = add(new TStatusForm(*this));
    MainMenu = add(new TMainMenu(*this));
    MakeCircleCheck01 = add(new TMakeCircleCheck01(*this));
    MakeCircleCheck02 = add(new TMakeCircleCheck02(*this));
    MakeDataTypeSelect = add(new TMakeDataTypeSelect(*this));
    conversionRun_ = std::make_unique<vesk::ConversionRun>(workTree, *StatusForm, *prompts_);
    importRun_ = std::make_unique<vesk::ImportRun>(workTree, *pumpStatus_, *prompts_, vesk::ErrorStyle::Window);
    MakePcCheck01 = add(new TMakePcCheck01(*this));
    MakePcCheck02 = add(new TMakePcCheck02(*this));
    MakePcCheck03 = add(new TMakePcCheck03(*this));
    exportRun_ = std::make_unique<vesk::ExportRun>(*prompts_, vesk::ErrorStyle::Window);
    MakePcCheck04 = add(new TMakePcCheck04(*this));

    showPage(MainMenu);
}

TMainForm::~TMainForm() = default;

void TMainForm::showPage(QWidget* page) { stack_->setCurrentWidget(page); }

QWidget* TMainForm::currentPage() const { return stack_->currentWidget(); }

void TMainForm::setPagesEnabled(bool enabled) {
    // The status window stays live: its back button is the run's to enable.
    for (int i = 0; i < stack_->count(); ++i) {
        QWidget* page = stack_->widget(i);
        if (page != StatusForm) page->setEnabled(enabled);
    }
}

TMainForm::JobEnd TMainForm::runJob(const std::function<void()>& job) {
    if (busy_) return JobEnd::Failed;
    busy_ = true;
    setPagesEnabled(false);
    JobEnd end = JobEnd::Done;
    try {
        job();
    } catch (const vesk::CancelledError&) {
        end = JobEnd::Cancelled;
    } catch (const std::exception& error) {
        end = JobEnd::Failed;
        prompts_->message(vesk::MessageIcon::Error, vesk::errorText(error, vesk::ErrorStyle::Window));
    }
    endJob();
    return cancelRequested_ ? JobEnd::Cancelled : end;
}

void TMainForm::guardJob(const std::function<void()>& job) {
    if (busy_) throw vesk::CancelledError();
    busy_ = true;
    setPagesEnabled(false);
    try {
        job();
    } catch (...) {
        endJob();
        throw;
    }
    endJob();
}

void TMainForm::endJob() {
    busy_ = false;
    setPagesEnabled(true);
    if (cancelRequested_) {
        close();
        QCoreApplication::quit();
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // During a job the window goes at once; the job stops at its next event pump.
    if (busy_) cancelRequested_ = true;
    event->accept();
}
