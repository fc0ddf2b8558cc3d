/*
 * Shows the fixed introduction to the catalog conversion, adding no choices or slots of its own;
 * next and back follow the page ids given to the base constructor.
 */
#include "ui/Window_MakeData01.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/PageParts.h"
#include "ui/WizardFlow.h"

namespace vesk::ui {

TMakeData01::TMakeData01(WizardFlow& flow) : WizardPage(flow, "MakeData01", PageId::MainMenu, PageId::MakeData02) {
    Label1 = makeLabel(this, "Label1", QStringLiteral("Quillmoth 用データ作成プログラム"), true, Qt::AlignCenter);
    Label2 = makeLabel(this, "Label2", QStringLiteral("これから「Quillmoth」用に"));
    Label3 = makeLabel(this, "Label3", QStringLiteral("「Comiket CD-ROM Catalog」から変換する作業を開始します。"));
    Label4 = makeLabel(this, "Label4", QStringLiteral("作業を開始してもよろしいですか？"), false, Qt::AlignCenter);
    // Must precede bottomButtons(), which needs Button1 and Button2.
    makeNextBack();

    auto* layout = pageLayout(this);
    layout->addWidget(whitePanel(this, {Label1}));
    layout->addWidget(whitePanel(this, {Label2, Label3}));
    // This stretch and the one below Label4 share the spare height equally, centring the question.
    layout->addStretch(1);
    layout->addWidget(Label4);
    layout->addStretch(1);
    layout->addLayout(bottomButtons(Button1, Button2));
}

} // namespace vesk::ui
