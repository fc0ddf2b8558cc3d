/*
 * Turns clicks on the two buttons into page changes by passing the stored page ids to the shared
 * WizardFlow.
 */
#include "ui/WizardPage.h"

#include <QPushButton>

#include "ui/PageParts.h"
#include "ui/WizardFlow.h"

namespace vesk::ui {

WizardPage::WizardPage(WizardFlow& flow, const char* objectName, PageId back, std::optional<PageId> next)
    : Page(flow, objectName), back_(back), next_(next) {}

// Button1 and Button2 stay null until this runs; the constructor does not call it.
void WizardPage::makeNextBack() {
    Button1 = makeButton(this, "Button1", QStringLiteral("次へ"));
    Button2 = makeButton(this, "Button2", QStringLiteral("戻る"));
    // The lambda makes a virtual call, so a page's override runs without a connection of its own.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void WizardPage::Button1Click() {
    // With no next page, the click does nothing unless the page overrides this handler.
    if (next_) flow_.forward(*next_);
}

void WizardPage::Button2Click() { flow_.showPage(back_); }

} // namespace vesk::ui
