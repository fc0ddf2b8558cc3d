#pragma once
// TMakeData02: the source folder of the catalog conversion (the folder that holds CDATA,
// MDATA and PDATA).
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TMainForm;
namespace vesk::ui {
class FolderTree;
}

class TMakeData02 : public QWidget {
    Q_OBJECT
public:
    explicit TMakeData02(TMainForm& frame);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;                      // the clicked folder
    vesk::ui::FolderTree* ShellTreeView1;
    QPushButton* Button1;                  // "次へ"
    QPushButton* Button2;                  // "戻る"

public slots:
    void ShellTreeView1Click();
    void Edit1Change();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;  // FormShow: the tree takes the focus

private:
    TMainForm& frame_;
};
