#pragma once
// TMakePcCheck01: the notice that opens the check list export.
#include <QWidget>

class QPushButton;
class TMainForm;

class TMakePcCheck01 : public QWidget {
    Q_OBJECT
public:
    explicit TMakePcCheck01(TMainForm& frame);

    QPushButton* Button1;  // "次へ"
    QPushButton* Button2;  // "戻る"

public slots:
    void Button1Click();
    void Button2Click();

private:
    TMainForm& frame_;
};
