#pragma once
// TMakePcCheck04: the default check colour of the export; its next button runs the export.
#include <QWidget>

class QPushButton;
class TMainForm;
namespace vesk::ui {
class RadioGroup;
}

class TMakePcCheck04 : public QWidget {
    Q_OBJECT
public:
    explicit TMakePcCheck04(TMainForm& frame);

    vesk::ui::RadioGroup* RadioGroup1;  // index = default colour 0..9
    QPushButton* Button1;               // "次へ": the export
    QPushButton* Button2;               // "戻る"

public slots:
    void Button1Click();
    void Button2Click();

private:
    TMainForm& frame_;
};
