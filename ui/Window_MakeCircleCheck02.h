#pragma once
// TMakeCircleCheck02: the second page of the check list import: the destination folder
// (the CheckList folder is made inside it). Its next button runs the import.
#include "ui/FolderPage.h"

class TMakeCircleCheck02 : public FolderPage {
    Q_OBJECT
public:
    explicit TMakeCircleCheck02(TMainForm& frame);

public slots:
    void Button1Click() override;  // "次へ": the import
    void Button2Click() override;
};
