/*
 * Takes the catalog's source folder and passes it to the choices through gather(). The selection
 * is dropped both on entering forward and on going back.
 */
#include "ui/Window_MakeData02.h"

#include "ui/FolderTree.h"
#include "ui/WizardFlow.h"

namespace vesk::ui {

TMakeData02::TMakeData02(WizardFlow& flow)
    : FolderPage(flow, "MakeData02", PageId::MakeData01, PageId::MakeData03,
                 {QStringLiteral("変換元データのあるフォルダを指定して下さい。"),
                  QStringLiteral("指定するフォルダは、CDATA・MDATA・PDATAの上位フォルダです。")},
                 FolderUse::CatalogSource, false) {}

void TMakeData02::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ShellTreeView1->setFocus();
}

void TMakeData02::enteredForward() { clearFolder(); }

void TMakeData02::gather(WizardChoices& choices) const { choices.source = chosenFolder(); }

// Clears before the base class changes the page, so no old source remains in the choices.
void TMakeData02::Button2Click() {
    clearFolder();
    WizardPage::Button2Click();
}

} // namespace vesk::ui
