#include "ui/Window_MakeCircleCheck02.h"

#include <QLineEdit>
#include <QPushButton>

#include "checklist/ImportRun.h"
#include "ui/PageParts.h"
#include "ui/Window_MainForm.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakeCircleCheck01.h"

using namespace vesk::ui;

TMakeCircleCheck02::TMakeCircleCheck02(TMainForm& frame)
    : FolderPage(frame, "MakeCircleCheck02",
                 {QStringLiteral("変換されたデータを保存するフォルダを指定して下さい。"),
                  QStringLiteral("指定されたフォルダに 'CheckList'フォルダを作成し、データを保存します。")}) {}

void TMakeCircleCheck02::Button1Click() {
    // The destination comes from the tree's selection (the box when nothing is selected).
    const QString folder = chosenFolder();
    if (folder.isEmpty()) return;
    const vesk::ImportRequest request{toPath(frame_.MakeCircleCheck01->Edit1->text()), toPath(folder)};
    const vesk::RunResult result = frame_.importRun().Run(request, [this](const std::function<void()>& job) {
        Button1->setEnabled(false);
        frame_.guardJob(job);
    });
    if (result.outcome == vesk::RunOutcome::Done || result.outcome == vesk::RunOutcome::Refused)
        frame_.showPage(frame_.MainMenu);
}

void TMakeCircleCheck02::Button2Click() { frame_.showPage(frame_.MakeCircleCheck01); }
