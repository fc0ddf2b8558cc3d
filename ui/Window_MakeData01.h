#pragma once
// TMakeData01: the introduction of the catalog conversion wizard.
#include <QWidget>

class QLabel;
class QPushButton;
class TMainForm;

class TMakeData01 : public QWidget {
    Q_OBJECT
public:
    explicit TMakeData01(TMainForm& frame);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* Button1;  // "次へ"
    QPushButton* Button2;  // "戻る"

public slots:
    void Button1Click();
    void Button2Click();

private:
    TMainForm& frame_;
};
