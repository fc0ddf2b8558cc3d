#pragma once
// TMakePcCheck03: the folder the export writes VESK_DS_Check.csv into.
#include "ui/FolderPage.h"

namespace vesk::ui {

class TMakePcCheck03 : public FolderPage {
    Q_OBJECT
public:
    explicit TMakePcCheck03(WizardFlow& flow);

    void gather(WizardChoices& choices) const override;  // the folder in the box
};

} // namespace vesk::ui
