#pragma once
// TMakeDataTypeSelect: the conversion type (data and pictures, data only, pictures only).
#include <QWidget>

class QLabel;
class QPushButton;
class TMainForm;
namespace vesk::ui {
class RadioGroup;
}

class TMakeDataTypeSelect : public QWidget {
    Q_OBJECT
public:
    explicit TMakeDataTypeSelect(TMainForm& frame);

    vesk::ui::RadioGroup* RadioGroup1;  // index = conversion type
    QPushButton* Button1;               // "決定"
    QLabel* Label1;
    QLabel* Label2;

public slots:
    void Button1Click();

private:
    TMainForm& frame_;
};
