#pragma once
// TMakeCircleCheck02: the second page of the check list import: the destination folder
// (the CheckList folder is made inside it). Its next button runs the import.
#include "ui/FolderPage.h"

namespace vesk::ui {

class TMakeCircleCheck02 : public FolderPage {
    Q_OBJECT
public:
    explicit TMakeCircleCheck02(WizardFlow& flow);

    void enteredForward() override;  // an empty folder box

public slots:
    void Button1Click() override;  // "次へ": the import
};

} // namespace vesk::ui
