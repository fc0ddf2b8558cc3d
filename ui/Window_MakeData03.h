#pragma once
// TMakeData03: the destination folder of the catalog conversion; its next button starts
// the conversion run, its "設定" button (Alt+S) leads to the conversion type.
#include "ui/FolderPage.h"

namespace vesk::ui {

class TMakeData03 : public FolderPage {
    Q_OBJECT
public:
    explicit TMakeData03(WizardFlow& flow);

    QPushButton* Button3;  // "設定": the conversion type; Alt+S

    void enteredForward() override;  // an empty folder box
    void gather(WizardChoices& choices) const override;

public slots:
    void Button1Click() override;  // "次へ": the conversion run
    void Button2Click() override;
    void Button3Click();
};

} // namespace vesk::ui
