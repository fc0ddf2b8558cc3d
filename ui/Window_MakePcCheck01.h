#pragma once
// TMakePcCheck01: the notice that opens the check list export.
#include "ui/WizardPage.h"

namespace vesk::ui {

class TMakePcCheck01 : public WizardPage {
    Q_OBJECT
public:
    explicit TMakePcCheck01(WizardFlow& flow);
};

} // namespace vesk::ui
