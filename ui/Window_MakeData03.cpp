#include "ui/Window_MakeData03.h"

#include <QBoxLayout>
#include <QPushButton>

#include "catalog/ConversionRun.h"
#include "ui/PageParts.h"
#include "ui/RadioGroup.h"
#include "ui/Window_MainForm.h"
#include "ui/Window_MakeData02.h"
#include "ui/Window_MakeDataTypeSelect.h"

using namespace vesk::ui;

TMakeData03::TMakeData03(TMainForm& frame)
    : FolderPage(frame, "MakeData03",
                 {QStringLiteral("変換済みデータを保存するフォルダを指定して下さい。"),
                  QStringLiteral("指定されたフォルダに 'VESK_DS'フォルダを作成し、データを保存します。")}) {
    Button3 = makeButton(this, "Button3", QStringLiteral("設定"));
    Button3->setFocusPolicy(Qt::ClickFocus);
    buttonRow_->insertWidget(0, Button3);
    connect(Button3, &QPushButton::clicked, this, &TMakeData03::Button3Click);
}

void TMakeData03::Button1Click() {
    const QString source = frame_.MakeData02->chosenFolder();
    const QString dest = chosenFolder();
    const auto type = static_cast<vesk::ConversionType>(frame_.MakeDataTypeSelect->RadioGroup1->itemIndex());
    frame_.runJob([&] { frame_.conversionRun().Run({toPath(source), toPath(dest), type}); });
}

void TMakeData03::Button2Click() {
    Button1->setEnabled(false);
    frame_.showPage(frame_.MakeData02);
}

void TMakeData03::Button3Click() { frame_.showPage(frame_.MakeDataTypeSelect); }
