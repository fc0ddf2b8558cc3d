#pragma once
// A wizard page with the next ("次へ") and back ("戻る") buttons, each calling the page's
// own handler.
#include <QWidget>

class QPushButton;
class TMainForm;

class WizardPage : public QWidget {
    Q_OBJECT
public:
    explicit WizardPage(TMainForm& frame);

    QPushButton* Button1 = nullptr;  // "次へ"
    QPushButton* Button2 = nullptr;  // "戻る"

public slots:
    virtual void Button1Click() = 0;
    virtual void Button2Click() = 0;

protected:
    // Makes the two buttons and connects them to their handlers. A page calls it where the
    // buttons belong in its focus order.
    void makeNextBack();

    TMainForm& frame_;
};
