#include "ui/Window_MakePcCheck01.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/PageParts.h"
#include "ui/Window_MainForm.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakePcCheck02.h"

using namespace vesk::ui;

TMakePcCheck01::TMakePcCheck01(TMainForm& frame) : WizardPage(frame) {
    preparePage(this, "MakePcCheck01");
    auto* title = whitePanel(
        this, {makeLabel(this, "Label1", QStringLiteral("VESK-DSでチェックしたサークルチェックデータを"), true,
                         Qt::AlignCenter),
               makeLabel(this, "Label2", QStringLiteral("CD-ROMカタログ用サークルチェックデータ(Ver.1形式)に変換します。"),
                         true, Qt::AlignCenter)});
    auto* notes = whitePanel(
        this, {makeLabel(this, "Label3",
                         QStringLiteral("一度『CD-ROM Catalog から各種データをＤＳ用に変換』を実行しておく必要があります。")),
               makeLabel(this, "Label4", QStringLiteral("（実行していない場合、エラーが発生します）"))});
    makeNextBack();

    auto* layout = pageLayout(this);
    layout->addWidget(title);
    layout->addWidget(notes);
    layout->addStretch(1);
    layout->addLayout(bottomButtons(Button1, Button2));
}

void TMakePcCheck01::Button1Click() {
    frame_.prompts().beep();
    frame_.showPage(frame_.MakePcCheck02);
}

void TMakePcCheck01::Button2Click() { frame_.showPage(frame_.MainMenu); }
