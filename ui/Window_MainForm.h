#pragma once
// TMainForm: the one fixed-size frame of the program. It owns every page (in a stacked
// widget: showing a page brings it to the front) and the job objects, and it runs the jobs
// so that no second one can start while one runs.
#include <filesystem>
#include <functional>
#include <memory>

#include <QWidget>

#include "common/ConfirmedRun.h"
#include "common/WorkTree.h"
#include "common/prompts.h"

class QStackedWidget;

namespace vesk {
class ConversionRun;
class ImportRun;
class ExportRun;
namespace ui {
class FileChooser;
class PumpStatus;
}
} // namespace vesk

class TMainMenu;
class TStatusForm;
class TMakeData01;
class TMakeData02;
class TMakeData03;
class TMakeDataTypeSelect;
class TMakeCircleCheck01;
class TMakeCircleCheck02;
class TMakePcCheck01;
class TMakePcCheck02;
class TMakePcCheck03;
class TMakePcCheck04;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 497;
    static constexpr int kClientHeight = 380;

    // workTree: the work tree the jobs use (DATA/ beside the executable).
    // prompts and files: the message boxes and the file dialog (test doubles in tests).
    TMainForm(vesk::WorkTree workTree, vesk::Prompts& prompts, vesk::ui::FileChooser& files,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // The pages, one reference each, so that any page reaches any other.
    TMakeData01* MakeData01 = nullptr;
    TMakeData02* MakeData02 = nullptr;
    TMakeData03* MakeData03 = nullptr;
    TStatusForm* StatusForm = nullptr;
    TMainMenu* MainMenu = nullptr;
    TMakeCircleCheck01* MakeCircleCheck01 = nullptr;
    TMakeCircleCheck02* MakeCircleCheck02 = nullptr;
    TMakeDataTypeSelect* MakeDataTypeSelect = nullptr;
    TMakePcCheck01* MakePcCheck01 = nullptr;
    TMakePcCheck02* MakePcCheck02 = nullptr;
    TMakePcCheck03* MakePcCheck03 = nullptr;
    TMakePcCheck04* MakePcCheck04 = nullptr;

    // The jobs, made at start-up and kept until exit.
    vesk::ConversionRun& conversionRun() { return *conversionRun_; }
    vesk::ImportRun& importRun() { return *importRun_; }
    vesk::ExportRun& exportRun() { return *exportRun_; }

    // Brings a page to the front.
    void showPage(QWidget* page);
    QWidget* currentPage() const;
    QStackedWidget* pages() const { return stack_; }

    vesk::Prompts& prompts() { return *prompts_; }
    vesk::ui::FileChooser& files() { return files_; }

    enum class JobEnd { Done, Failed, Cancelled };
    // Runs one job with every page's input disabled. An error that escapes the job is shown
    // in an error box (Failed). When the user closed the window meanwhile, the job stops at
    // its next event pump (Cancelled), nothing is reported and the program ends.
    JobEnd runJob(const std::function<void()>& job);
    // The same for the job step of a run (the run shows its errors): every page's input
    // disabled meanwhile; exceptions pass on. When the user closed the window meanwhile the
    // program ends.
    void guardJob(const std::function<void()>& job);
    bool busy() const { return busy_; }
    bool cancelRequested() const { return cancelRequested_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setPagesEnabled(bool enabled);
    void endJob();

    vesk::ui::FileChooser& files_;
    std::unique_ptr<vesk::Prompts> prompts_;
    std::unique_ptr<vesk::ui::PumpStatus> pumpStatus_;
    QStackedWidget* stack_;
    std::unique_ptr<vesk::ConversionRun> conversionRun_;
    std::unique_ptr<vesk::ImportRun> importRun_;
    std::unique_ptr<vesk::ExportRun> exportRun_;
    bool busy_ = false;
    bool cancelRequested_ = false;
};
