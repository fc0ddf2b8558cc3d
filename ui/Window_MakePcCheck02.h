#pragma once
// TMakePcCheck02: the VESK_DS folder the export reads.
#include "ui/FolderPage.h"

namespace vesk::ui {

class TMakePcCheck02 : public FolderPage {
    Q_OBJECT
public:
    explicit TMakePcCheck02(WizardFlow& flow);

    void gather(WizardChoices& choices) const override;  // the folder in the box
};

} // namespace vesk::ui
