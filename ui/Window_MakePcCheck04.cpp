#include "ui/Window_MakePcCheck04.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "checklist/ExportRun.h"
#include "ui/PageParts.h"
#include "ui/RadioGroup.h"
#include "ui/Window_MainForm.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakePcCheck02.h"
#include "ui/Window_MakePcCheck03.h"

using namespace vesk::ui;

TMakePcCheck04::TMakePcCheck04(TMainForm& frame) : WizardPage(frame) {
    preparePage(this, "MakePcCheck04");
    auto* notes = whitePanel(
        this,
        {makeLabel(this, "Label1",
                   QStringLiteral("サークルチェックカラー未設定で、訪問済み（購入済み）/購入履歴データのみ")),
         makeLabel(this, "Label2", QStringLiteral("のサークルにチェックカラーを付けるかを選択してください。"))});
    QStringList colours{QStringLiteral("チェックカラーを付けない")};
    const QString digits = QStringLiteral("１２３４５６７８９");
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

void TMakePcCheck04::Button1Click() {
    const vesk::ExportRequest request{toPath(frame_.MakePcCheck02->Edit1->text()),
                                      toPath(frame_.MakePcCheck03->Edit1->text()), RadioGroup1->itemIndex()};
    const vesk::RunResult result =
        frame_.exportRun().Run(request, [this](const std::function<void()>& job) { frame_.guardJob(job); });
    if (result.done()) frame_.showPage(frame_.MainMenu);
}

void TMakePcCheck04::Button2Click() { frame_.showPage(frame_.MakePcCheck03); }
