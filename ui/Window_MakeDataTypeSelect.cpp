/*
 * Lets the user pick what the conversion produces. The radio group holds the choice, gather()
 * reads it whenever the flow collects the choices, and the button merely returns to the
 * destination page.
 */
#include "ui/Window_MakeDataTypeSelect.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/PageParts.h"
#include "ui/RadioGroup.h"
#include "ui/WizardFlow.h"

namespace vesk::ui {

TMakeDataTypeSelect::TMakeDataTypeSelect(WizardFlow& flow) : Page(flow, "MakeDataTypeSelect") {
    // The order of these captions is fixed by the cast in gather(): the third one gives index 2,
    // hence the ConversionType with value 2.
    RadioGroup1 = new RadioGroup(QStringLiteral("データ作成方法"),
                                 {QStringLiteral("データと画像を変換"), QStringLiteral("データのみ変換"),
                                  QStringLiteral("画像のみ変換")},
                                 1, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // Preselects the first caption, so gather() has a valid index even if this page is never
    // opened.
    RadioGroup1->setItemIndex(0);
    Button1 = makeButton(this, "Button1", QStringLiteral("決定"));
    Label1 = makeLabel(this, "Label1", QStringLiteral("※注意※"), true);
    Label2 = makeLabel(this, "Label2",
                       QStringLiteral("・初回実行時は必ず「データと画像を変換」でデータ作成を行ってください。"));

    auto* layout = pageLayout(this);
    layout->addWidget(RadioGroup1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(Button1);
    layout->addLayout(row);
    layout->addStretch(1);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addStretch(1);

    connect(Button1, &QPushButton::clicked, this, &TMakeDataTypeSelect::Button1Click);
}

void TMakeDataTypeSelect::gather(WizardChoices& choices) const {
    choices.type = static_cast<ConversionType>(RadioGroup1->itemIndex());
}

// showPage() matters here: forward() would call enteredForward() on MakeData03 and clear the
// destination folder already chosen.
void TMakeDataTypeSelect::Button1Click() { flow_.showPage(PageId::MakeData03); }

} // namespace vesk::ui
