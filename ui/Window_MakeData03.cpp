#include "ui/Window_MakeData03.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QPushButton>

#include "catalog/ConversionRun.h"
#include "qtapp/QtPaths.h"
#include "ui/PageParts.h"
#include "ui/WizardFlow.h"

namespace vesk::ui {

TMakeData03::TMakeData03(WizardFlow& flow)
    : FolderPage(flow, "MakeData03", PageId::MakeData02, std::nullopt,
                 {QStringLiteral("変換済みデータを保存するフォルダを指定して下さい。"),
                  QStringLiteral("指定されたフォルダに 'VESK_DS'フォルダを作成し、データを保存します。")},
                 FolderUse::CatalogDestination) {
    Button3 = makeButton(this, "Button3", QStringLiteral("設定"));
    // Out of the Tab order; the keyboard reaches it by Alt+S (its caption stays "設定").
    Button3->setFocusPolicy(Qt::ClickFocus);
    Button3->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    buttonRow_->insertWidget(0, Button3);
    connect(Button3, &QPushButton::clicked, this, &TMakeData03::Button3Click);
}

void TMakeData03::enteredForward() { clearFolder(); }

void TMakeData03::gather(WizardChoices& choices) const { choices.destination = chosenFolder(); }

// The folders selected in the two trees at this moment, and the chosen type.
void TMakeData03::Button1Click() {
    const WizardChoices chosen = flow_.choices();
    flow_.run(ConversionRequest{qtapp::toPath(chosen.source), qtapp::toPath(chosen.destination), chosen.type});
}

void TMakeData03::Button2Click() {
    Button1->setEnabled(false);
    WizardPage::Button2Click();
}

void TMakeData03::Button3Click() { flow_.showPage(PageId::MakeDataTypeSelect); }

} // namespace vesk::ui
