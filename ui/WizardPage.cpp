#include "ui/WizardPage.h"

#include <QPushButton>

#include "ui/PageParts.h"

WizardPage::WizardPage(TMainForm& frame) : frame_(frame) {}

void WizardPage::makeNextBack() {
    Button1 = vesk::ui::makeButton(this, "Button1", QStringLiteral("次へ"));
    Button2 = vesk::ui::makeButton(this, "Button2", QStringLiteral("戻る"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}
