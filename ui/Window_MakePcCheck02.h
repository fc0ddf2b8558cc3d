#pragma once
// TMakePcCheck02: the VESK_DS folder the export reads.
#include "ui/FolderPage.h"

class TMakePcCheck02 : public FolderPage {
    Q_OBJECT
public:
    explicit TMakePcCheck02(TMainForm& frame);

public slots:
    void Button1Click() override;
    void Button2Click() override;
};
