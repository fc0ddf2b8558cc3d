/*
 * Builds the hub page and wires its four buttons to slots that each make one call on the shared
 * flow. No slot touches another page directly: it names a page id or asks the flow to quit. The
 * page holds no choices of its own, and the runs started from it lead back here by the same page
 * id.
 */
#include "ui/Window_MainMenu.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/PageParts.h"
#include "ui/WizardFlow.h"

namespace vesk::ui {

TMainMenu::TMainMenu(WizardFlow& flow) : Page(flow, "MainMenu") {
    Label1 = makeLabel(this, "Label1", QStringLiteral("Quillmoth 用データ作成プログラム"), true, Qt::AlignCenter);
    Label6 = makeLabel(this, "Label6", QStringLiteral("このプログラムは『Quillmoth」用の"), false, Qt::AlignCenter);
    Label3 = makeLabel(this, "Label3", QStringLiteral("データを作成するものです。"), false, Qt::AlignCenter);
    Label4 = makeLabel(this, "Label4", QStringLiteral("実行する作業を選んでください。"), true, Qt::AlignCenter);
    // Button4 is made before Button3, in the order shown on screen, because Qt's default Tab order
    // follows construction order.
    Button1 = makeButton(this, "Button1", QStringLiteral("「CD-ROM Catalog」 から各種データをＤＳ用に変換"));
    Button2 = makeButton(this, "Button2", QStringLiteral("サークルチェックファイル(Ver.1形式) をＤＳ用に変換"));
    Button4 = makeButton(this, "Button4", QStringLiteral("DSでチェックしたデータをPC用チェックファイルに変換"));
    Button3 = makeButton(this, "Button3", QStringLiteral("プログラムの終了"));
    Label5 = makeLabel(this, "Label5", QStringLiteral("build 100730"), false, Qt::AlignRight | Qt::AlignVCenter);

    auto* layout = pageLayout(this);
    layout->addWidget(whitePanel(this, {Label1}));
    layout->addWidget(whitePanel(this, {Label6, Label3}));
    layout->addSpacing(4);
    layout->addWidget(Label4);
    for (QPushButton* button : {Button1, Button2, Button4, Button3}) {
        button->setMinimumHeight(34);
        layout->addWidget(button);
    }
    // Takes up the spare height, which keeps Label5 at the bottom edge.
    layout->addStretch(1);
    layout->addWidget(Label5);

    connect(Button1, &QPushButton::clicked, this, &TMainMenu::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMainMenu::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TMainMenu::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TMainMenu::Button3Click);
}

// Uses showPage(), unlike the next two slots, so there is no beep and no enteredForward() call;
// the introduction has only fixed labels to show.
void TMainMenu::Button1Click() { flow_.showPage(PageId::MakeData01); }

// The import starts afresh each time: an empty file box and a disabled next button.
void TMainMenu::Button2Click() { flow_.forward(PageId::MakeCircleCheck01); }

// The export pages keep their choices from the last export.
void TMainMenu::Button4Click() { flow_.forward(PageId::MakePcCheck01); }

void TMainMenu::Button3Click() { flow_.quit(); }

} // namespace vesk::ui
