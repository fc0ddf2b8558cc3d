#pragma once
// TMakeData02: the source folder of the catalog conversion (the folder that holds CDATA,
// MDATA and PDATA). A right click on its tree does nothing.
#include "ui/FolderPage.h"

class TMakeData02 : public FolderPage {
    Q_OBJECT
public:
    explicit TMakeData02(TMainForm& frame);

public slots:
    void Button1Click() override;
    void Button2Click() override;

protected:
    void showEvent(QShowEvent* event) override;  // FormShow: the tree takes the focus
};
