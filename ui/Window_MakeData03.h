#pragma once
// TMakeData03: the destination folder of the catalog conversion; its next button starts
// the conversion run, its "設定" button leads to the conversion type.
#include "ui/FolderPage.h"

class TMakeData03 : public FolderPage {
    Q_OBJECT
public:
    explicit TMakeData03(TMainForm& frame);

    QPushButton* Button3;  // "設定": the conversion type

public slots:
    void Button1Click() override;  // "次へ": the conversion run
    void Button2Click() override;
    void Button3Click();
};
