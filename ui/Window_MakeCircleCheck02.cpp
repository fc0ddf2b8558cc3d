#include "ui/Window_MakeCircleCheck02.h"

#include <QPushButton>

#include "checklist/ImportRun.h"
#include "qtapp/QtPaths.h"
#include "ui/PageParts.h"
#include "ui/WizardFlow.h"

namespace vesk::ui {

TMakeCircleCheck02::TMakeCircleCheck02(WizardFlow& flow)
    : FolderPage(flow, "MakeCircleCheck02", PageId::MakeCircleCheck01, std::nullopt,
                 {QStringLiteral("変換されたデータを保存するフォルダを指定して下さい。"),
                  QStringLiteral("指定されたフォルダに 'CheckList'フォルダを作成し、データを保存します。")},
                 FolderUse::ImportDestination) {}

void TMakeCircleCheck02::enteredForward() { clearFolder(); }

void TMakeCircleCheck02::Button1Click() {
    // The destination comes from the tree's selection (the box when nothing is selected).
    const QString folder = chosenFolder();
    if (folder.isEmpty()) return;
    const ImportRequest request{qtapp::toPath(flow_.choices().checkList), qtapp::toPath(folder)};
    // The next button stays disabled after the import, until the folder choice changes.
    const RunResult result = flow_.run(request, [this] { Button1->setEnabled(false); });
    if (ranThrough(result)) flow_.showPage(PageId::MainMenu);
}

} // namespace vesk::ui
