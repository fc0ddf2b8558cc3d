#include "ui/Window_MakePcCheck02.h"

#include "ui/Window_MainForm.h"
#include "ui/Window_MakePcCheck01.h"
#include "ui/Window_MakePcCheck03.h"

TMakePcCheck02::TMakePcCheck02(TMainForm& frame)
    : FolderPage(frame, "MakePcCheck02",
                 {QStringLiteral("VESK-DS用のデータが入っている「VESK_DS」フォルダを指定してください。"),
                  QStringLiteral("（例：VESK-DS用に使っているMicroSDの中にあるVESK_DSフォルダ）")}) {}

void TMakePcCheck02::Button1Click() {
    frame_.prompts().beep();
    frame_.showPage(frame_.MakePcCheck03);
}

void TMakePcCheck02::Button2Click() { frame_.showPage(frame_.MakePcCheck01); }
