/*
 * Chooses the colour for visited or purchased circles that have none, then runs the export.
 * Button1Click() combines this choice with the two folders gathered by the preceding pages.
 */
#include "ui/Window_MakePcCheck04.h"

#include <QLabel>
#include <QVBoxLayout>

#include "checklist/ExportRun.h"
#include "qtapp/QtPaths.h"
#include "ui/PageParts.h"
#include "ui/RadioGroup.h"
#include "ui/WizardFlow.h"

namespace vesk::ui {

TMakePcCheck04::TMakePcCheck04(WizardFlow& flow)
    : WizardPage(flow, "MakePcCheck04", PageId::MakePcCheck03, std::nullopt) {
    auto* notes = whitePanel(
        this,
        {makeLabel(this, "Label1",
                   QStringLiteral("サークルチェックカラー未設定で、訪問済み（購入済み）/購入履歴データのみ")),
         makeLabel(this, "Label2", QStringLiteral("のサークルにチェックカラーを付けるかを選択してください。"))});
    // The list position is the colour number: 0 means no colour, and the caption ending in ４ lands
    // at index 4.
    QStringList colours{QStringLiteral("チェックカラーを付けない")};
    const QString digits = QStringLiteral("１２３４５６７８９");
    // Each full-width digit is a single QChar, so the loop adds nine captions, ten in all.
    for (const QChar digit : digits) colours.push_back(QStringLiteral("チェックカラー") + digit);
    RadioGroup1 = new RadioGroup(QString(), colours, 3, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setItemIndex(0);
    makeNextBack();

    auto* layout = pageLayout(this);
    layout->addWidget(notes);
    layout->addWidget(RadioGroup1);
    layout->addStretch(1);
    layout->addLayout(bottomButtons(Button1, Button2));
}

void TMakePcCheck04::gather(WizardChoices& choices) const { choices.colour = RadioGroup1->itemIndex(); }

void TMakePcCheck04::Button1Click() {
    const WizardChoices chosen = flow_.choices();
    const ExportRequest request{qtapp::toPath(chosen.card), qtapp::toPath(chosen.outputFolder), chosen.colour};
    // Done and Refused return to the menu; after another outcome, such as Cancelled, this slot
    // leaves the page as it is.
    if (ranThrough(flow_.run(request))) flow_.showPage(PageId::MainMenu);
}

} // namespace vesk::ui
