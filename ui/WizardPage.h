#pragma once
// A wizard page with the next ("次へ") and back ("戻る") buttons, each calling the page's
// own handler. By default the back button shows the page before and the next button moves
// forward to the page after (WizardFlow::forward); a page overrides what differs.
#include <optional>

#include "ui/Page.h"
#include "ui/PageTable.h"

class QPushButton;

namespace vesk::ui {

class WizardPage : public Page {
    Q_OBJECT
public:
    // back: the page the back button shows. next: the page the next button moves on to;
    // none on a page whose next button runs a job.
    WizardPage(WizardFlow& flow, const char* objectName, PageId back, std::optional<PageId> next);

    QPushButton* Button1 = nullptr;  // "次へ"
    QPushButton* Button2 = nullptr;  // "戻る"

public slots:
    virtual void Button1Click();
    virtual void Button2Click();

protected:
    // Makes the two buttons and connects them to their handlers. A page calls it where the
    // buttons belong in its focus order.
    void makeNextBack();

private:
    PageId back_;
    std::optional<PageId> next_;
};

} // namespace vesk::ui
