#include "ui/Window_MakeData02.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/FolderTree.h"
#include "ui/Window_MainForm.h"
#include "ui/Window_MakeData01.h"
#include "ui/Window_MakeData03.h"

TMakeData02::TMakeData02(TMainForm& frame)
    : FolderPage(frame, "MakeData02",
                 {QStringLiteral("変換元データのあるフォルダを指定して下さい。"),
                  QStringLiteral("指定するフォルダは、CDATA・MDATA・PDATAの上位フォルダです。")},
                 false) {}

void TMakeData02::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ShellTreeView1->setFocus();
}

void TMakeData02::Button1Click() {
    frame_.prompts().beep();
    frame_.MakeData03->Edit1->clear();
    frame_.MakeData03->Edit1Change();
    frame_.showPage(frame_.MakeData03);
}

void TMakeData02::Button2Click() {
    Button1->setEnabled(false);
    Edit1->clear();
    frame_.showPage(frame_.MakeData01);
}
