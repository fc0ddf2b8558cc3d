#pragma once
// TMakePcCheck03: the folder the export writes VESK_DS_Check.csv into.
#include "ui/FolderPage.h"

class TMakePcCheck03 : public FolderPage {
    Q_OBJECT
public:
    explicit TMakePcCheck03(TMainForm& frame);

public slots:
    void Button1Click() override;
    void Button2Click() override;
};
