#pragma once
// TMainMenu: the hub page. Starts the catalog conversion, the check list import and the
// check list export, and ends the program.
#include "ui/Page.h"

class QLabel;
class QPushButton;

namespace vesk::ui {

class TMainMenu : public Page {
    Q_OBJECT
public:
    explicit TMainMenu(WizardFlow& flow);

    QLabel* Label1;
    QLabel* Label6;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Button1;  // catalog conversion
    QPushButton* Button2;  // check list import
    QPushButton* Button4;  // check list export
    QPushButton* Button3;  // end the program

public slots:
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button3Click();
};

} // namespace vesk::ui
