#pragma once
// TMakeData01: the introduction of the catalog conversion wizard.
#include "ui/WizardPage.h"

class QLabel;

class TMakeData01 : public WizardPage {
    Q_OBJECT
public:
    explicit TMakeData01(TMainForm& frame);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;

public slots:
    void Button1Click() override;
    void Button2Click() override;
};
