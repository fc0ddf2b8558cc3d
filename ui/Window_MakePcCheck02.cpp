/*
 * Asks for the folder the export reads; without an enteredForward() override here, the folder
 * stays for the next export.
 */
#include "ui/Window_MakePcCheck02.h"

#include <QLineEdit>

#include "ui/WizardFlow.h"

namespace vesk::ui {

TMakePcCheck02::TMakePcCheck02(WizardFlow& flow)
    : FolderPage(flow, "MakePcCheck02", PageId::MakePcCheck01, PageId::MakePcCheck03,
                 {QStringLiteral("VESK-DS用のデータが入っている「VESK_DS」フォルダを指定してください。"),
                  QStringLiteral("（例：VESK-DS用に使っているMicroSDの中にあるVESK_DSフォルダ）")},
                 FolderUse::ExportSource) {}

// Reads the box itself, not chosenFolder() as the conversion pages do.
void TMakePcCheck02::gather(WizardChoices& choices) const { choices.card = Edit1->text(); }

} // namespace vesk::ui
