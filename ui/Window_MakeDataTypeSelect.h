#pragma once
// TMakeDataTypeSelect: the conversion type (data and pictures, data only, pictures only).
#include "ui/Page.h"

class QLabel;
class QPushButton;

namespace vesk::ui {

class RadioGroup;

class TMakeDataTypeSelect : public Page {
    Q_OBJECT
public:
    explicit TMakeDataTypeSelect(WizardFlow& flow);

    RadioGroup* RadioGroup1;  // index = conversion type
    QPushButton* Button1;     // "決定"
    QLabel* Label1;
    QLabel* Label2;

    void gather(WizardChoices& choices) const override;

public slots:
    void Button1Click();
};

} // namespace vesk::ui
