#pragma once
// TMainForm: the one fixed-size frame of the program. It owns every page (in a stacked
// widget: showing a page brings it to the front) and the job objects, and it runs the jobs
// so that no second one can start while one runs.
#include <filesystem>
#include <functional>
#include <memory>

#include <QWidget>

#include "common/prompts.h"

class QStackedWidget;

namespace vesk {
class ConversionRun;
class TCheckListToData;
class TMake_CheckList_For_PC;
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

    // programFolder: the folder whose DATA/ is the work tree (the executable's folder).
    // prompts and files: the message boxes and the file dialog (test doubles in tests).
    TMainForm(std::filesystem::path programFolder, vesk::Prompts& prompts, vesk::ui::FileChooser& files,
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
    vesk::TCheckListToData& CheckListToData() { return *checkListToData_; }
    vesk::TMake_CheckList_For_PC& Make_CheckList_For_PC() { return *makeCheckListForPc_; }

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
    bool busy() const { return busy_; }
    bool cancelRequested() const { return cancelRequested_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setPagesEnabled(bool enabled);

    vesk::ui::FileChooser& files_;
    std::unique_ptr<vesk::Prompts> prompts_;
    std::unique_ptr<vesk::ui::PumpStatus> pumpStatus_;
    QStackedWidget* stack_;
    std::unique_ptr<vesk::ConversionRun> conversionRun_;
    std::unique_ptr<vesk::TCheckListToData> checkListToData_;
    std::unique_ptr<vesk::TMake_CheckList_For_PC> makeCheckListForPc_;
    bool busy_ = false;
    bool cancelRequested_ = false;
};
