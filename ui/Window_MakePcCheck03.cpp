/*
 * Asks where the export goes and puts the box's text into the choices, which the last export page
 * reads.
 */
#include "ui/Window_MakePcCheck03.h"

#include <QLineEdit>

#include "ui/WizardFlow.h"

namespace vesk::ui {

TMakePcCheck03::TMakePcCheck03(WizardFlow& flow)
    : FolderPage(flow, "MakePcCheck03", PageId::MakePcCheck02, PageId::MakePcCheck04,
                 {QStringLiteral("変換されたCD-ROMカタログ用サークルチェックファイルの保存先を指定して下さい。"),
                  QStringLiteral("保存ファイル名は、 VESK_DS_Check.csv です。")},
                 FolderUse::Other) {}

// Only the folder is gathered; the file name is fixed.
void TMakePcCheck03::gather(WizardChoices& choices) const { choices.outputFolder = Edit1->text(); }

} // namespace vesk::ui
