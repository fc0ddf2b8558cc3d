#pragma once
// TMakeCircleCheck01: the first page of the check list import: the check list CSV.
#include "ui/WizardPage.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TMakeCircleCheck01 : public WizardPage {
    Q_OBJECT
public:
    explicit TMakeCircleCheck01(TMainForm& frame);

    QGroupBox* GroupBox1;
    QLineEdit* Edit1;      // the file box
    QPushButton* Button3;  // "ファイル選択"

    static const QString kDialogTitle;
    static const QStringList kDialogFilters;

public slots:
    void Button3Click();
    void Edit1Change();
    void Button1Click() override;
    void Button2Click() override;
};
