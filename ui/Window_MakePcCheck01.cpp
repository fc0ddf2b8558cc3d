/*
 * Shows the notice that opens the check list export and gathers nothing itself; the base class
 * moves on to the source folder or back to the main menu.
 */
#include "ui/Window_MakePcCheck01.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/PageParts.h"
#include "ui/WizardFlow.h"

namespace vesk::ui {

TMakePcCheck01::TMakePcCheck01(WizardFlow& flow) : WizardPage(flow, "MakePcCheck01", PageId::MainMenu, PageId::MakePcCheck02) {
    // The labels are not kept in members because nothing changes them after construction; Qt's
    // parent ownership frees them with the page.
    auto* title = whitePanel(
        this, {makeLabel(this, "Label1", QStringLiteral("VESK-DSでチェックしたサークルチェックデータを"), true,
                         Qt::AlignCenter),
               makeLabel(this, "Label2", QStringLiteral("CD-ROMカタログ用サークルチェックデータ(Ver.1形式)に変換します。"),
                         true, Qt::AlignCenter)});
    auto* notes = whitePanel(
        this, {makeLabel(this, "Label3",
                         QStringLiteral("一度『CD-ROM Catalog から各種データをＤＳ用に変換』を実行しておく必要があります。")),
               makeLabel(this, "Label4", QStringLiteral("（実行していない場合、エラーが発生します）"))});
    // Comes before the layout code because bottomButtons() below places the two buttons.
    makeNextBack();

    auto* layout = pageLayout(this);
    layout->addWidget(title);
    layout->addWidget(notes);
    layout->addStretch(1);
    layout->addLayout(bottomButtons(Button1, Button2));
}

} // namespace vesk::ui
