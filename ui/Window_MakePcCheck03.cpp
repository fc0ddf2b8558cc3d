#include "ui/Window_MakePcCheck03.h"

#include "ui/Window_MainForm.h"
#include "ui/Window_MakePcCheck02.h"
#include "ui/Window_MakePcCheck04.h"

TMakePcCheck03::TMakePcCheck03(TMainForm& frame)
    : FolderPage(frame, "MakePcCheck03",
                 {QStringLiteral("変換されたCD-ROMカタログ用サークルチェックファイルの保存先を指定して下さい。"),
                  QStringLiteral("保存ファイル名は、 VESK_DS_Check.csv です。")}) {}

void TMakePcCheck03::Button1Click() {
    frame_.prompts().beep();
    frame_.showPage(frame_.MakePcCheck04);
}

void TMakePcCheck03::Button2Click() { frame_.showPage(frame_.MakePcCheck02); }
