#pragma once
// TMakePcCheck04: the default check colour of the export; its next button runs the export.
#include "ui/WizardPage.h"

namespace vesk::ui {

class RadioGroup;

class TMakePcCheck04 : public WizardPage {
    Q_OBJECT
public:
    explicit TMakePcCheck04(WizardFlow& flow);

    RadioGroup* RadioGroup1;  // index = default colour 0..9

    void gather(WizardChoices& choices) const override;

public slots:
    void Button1Click() override;  // "次へ": the export
};

} // namespace vesk::ui
