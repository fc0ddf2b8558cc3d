#pragma once
// TMakeData01: the introduction of the catalog conversion wizard.
#include "ui/WizardPage.h"

class QLabel;

namespace vesk::ui {

class TMakeData01 : public WizardPage {
    Q_OBJECT
public:
    explicit TMakeData01(WizardFlow& flow);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;

};

} // namespace vesk::ui
