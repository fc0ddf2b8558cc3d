#pragma once
// TMakeCircleCheck02: the second page of the check list import: the destination folder
// (the CheckList folder is made inside it). Its next button runs the import.
#include <QWidget>

class QLineEdit;
class QPushButton;
class TMainForm;
namespace vesk::ui {
class FolderTree;
}

class TMakeCircleCheck02 : public QWidget {
    Q_OBJECT
public:
    explicit TMakeCircleCheck02(TMainForm& frame);

    QLineEdit* Edit1;                      // the folder box
    vesk::ui::FolderTree* ShellTreeView1;  // a right click selects too
    QPushButton* Button1;                  // "次へ": the import
    QPushButton* Button2;                  // "戻る"

public slots:
    void ShellTreeView1Click();
    void Edit1Change();
    void Button1Click();
    void Button2Click();

private:
    TMainForm& frame_;
};
