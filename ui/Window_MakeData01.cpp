#include "ui/Window_MakeData01.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/PageParts.h"
#include "ui/Window_MainForm.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakeData02.h"

using namespace vesk::ui;

TMakeData01::TMakeData01(TMainForm& frame) : WizardPage(frame) {
    preparePage(this, "MakeData01");
    Label1 = makeLabel(this, "Label1", QStringLiteral("Quillmoth 用データ作成プログラム"), true, Qt::AlignCenter);
    Label2 = makeLabel(this, "Label2", QStringLiteral("これから「Quillmoth」用に"));
    Label3 = makeLabel(this, "Label3", QStringLiteral("「Comiket CD-ROM Catalog」から変換する作業を開始します。"));
    Label4 = makeLabel(this, "Label4", QStringLiteral("作業を開始してもよろしいですか？"), false, Qt::AlignCenter);
    makeNextBack();

    auto* layout = pageLayout(this);
    layout->addWidget(whitePanel(this, {Label1}));
    layout->addWidget(whitePanel(this, {Label2, Label3}));
    layout->addStretch(1);
    layout->addWidget(Label4);
    layout->addStretch(1);
    layout->addLayout(bottomButtons(Button1, Button2));
}

void TMakeData01::Button1Click() {
    frame_.prompts().beep();
    frame_.MakeData02->Edit1->clear();
    frame_.MakeData02->Button1->setEnabled(false);
    frame_.showPage(frame_.MakeData02);
}

void TMakeData01::Button2Click() { frame_.showPage(frame_.MainMenu); }
