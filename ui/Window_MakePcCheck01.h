#pragma once
// TMakePcCheck01: the notice that opens the check list export.
#include "ui/WizardPage.h"

class TMakePcCheck01 : public WizardPage {
    Q_OBJECT
public:
    explicit TMakePcCheck01(TMainForm& frame);

public slots:
    void Button1Click() override;
    void Button2Click() override;
};
