#pragma once
// TMakeData03: the destination folder of the catalog conversion; its next button starts
// the conversion run, its "設定" button leads to the conversion type.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TMainForm;
namespace vesk::ui {
class FolderTree;
}

class TMakeData03 : public QWidget {
    Q_OBJECT
public:
    explicit TMakeData03(TMainForm& frame);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;                      // the clicked folder
    vesk::ui::FolderTree* ShellTreeView1;  // a right click selects too
    QPushButton* Button1;                  // "次へ": the conversion run
    QPushButton* Button2;                  // "戻る"
    QPushButton* Button3;                  // "設定": the conversion type

public slots:
    void ShellTreeView1Click();
    void Edit1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
    TMainForm& frame_;
};
