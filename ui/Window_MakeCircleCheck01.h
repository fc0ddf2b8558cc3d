#pragma once
// TMakeCircleCheck01: the first page of the check list import: the check list CSV.
#include "ui/WizardPage.h"

class QGroupBox;
class QLineEdit;

namespace vesk::ui {

class TMakeCircleCheck01 : public WizardPage {
    Q_OBJECT
public:
    explicit TMakeCircleCheck01(WizardFlow& flow);

    QGroupBox* GroupBox1;
    QLineEdit* Edit1;      // the file box
    QPushButton* Button3;  // "ファイル選択"

    static const QString kDialogTitle;
    static const QStringList kDialogFilters;

    void enteredForward() override;  // an empty file box
    void gather(WizardChoices& choices) const override;

public slots:
    void Button3Click();
    void Edit1Change();
};

} // namespace vesk::ui
