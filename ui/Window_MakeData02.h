#pragma once
// TMakeData02: the source folder of the catalog conversion (the folder that holds CDATA,
// MDATA and PDATA). A right click on its tree does nothing.
#include "ui/FolderPage.h"

namespace vesk::ui {

class TMakeData02 : public FolderPage {
    Q_OBJECT
public:
    explicit TMakeData02(WizardFlow& flow);

    void enteredForward() override;  // an empty folder box
    void gather(WizardChoices& choices) const override;

public slots:
    void Button2Click() override;

protected:
    void showEvent(QShowEvent* event) override;  // FormShow: the tree takes the focus
};

} // namespace vesk::ui
