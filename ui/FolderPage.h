#pragma once
// A wizard page that chooses a folder: explanatory texts on a white panel, the folder box,
// the folder tree and the next and back buttons. A click on the tree puts its folder in the
// box; the next button is enabled exactly when the box is not empty.
#include <QStringList>
#include <QWidget>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class TMainForm;
namespace vesk::ui {
class FolderTree;
}

class FolderPage : public QWidget {
    Q_OBJECT
public:
    // rightClickSelects: whether a right click on the tree selects a folder too.
    FolderPage(TMainForm& frame, const char* objectName, const QStringList& notes, bool rightClickSelects = true);

    QLineEdit* Edit1;                      // the folder box
    vesk::ui::FolderTree* ShellTreeView1;
    QPushButton* Button1;                  // "次へ"
    QPushButton* Button2;                  // "戻る"

    // The folder selected in the tree; the box's text when the tree lost its selection.
    QString chosenFolder() const;

public slots:
    void ShellTreeView1Click();
    void Edit1Change();
    virtual void Button1Click() = 0;
    virtual void Button2Click() = 0;

protected:
    TMainForm& frame_;
    QBoxLayout* buttonRow_;  // the next and back buttons' row, for a page's own buttons
};
