#pragma once
// A wizard page that chooses a folder: explanatory texts on a white panel, the folder box,
// the folder tree and the next and back buttons. A click on the tree, a selection moved by
// the keyboard, or Space on the tree puts its folder in the box; the next button is enabled
// exactly when the box is not empty. Enter and Space on a focused button press that button;
// Enter anywhere else presses 次へ. F5 reads the tree again; a folder dropped on the page
// from a file manager is selected, the drop taken as a copy or a link, never a move. Under
// the box, a line tells when the chosen folder plainly does not fit the page's job.
#include <QStringList>

#include "ui/FolderHints.h"
#include "ui/WizardPage.h"

class QBoxLayout;
class QLabel;
class QLineEdit;

namespace vesk::ui {

class FolderTree;

class FolderPage : public WizardPage {
    Q_OBJECT
public:
    // notes: the texts above the box. use: what the folder is for (its hints).
    // rightClickSelects: whether a right click on the tree selects a folder too.
    FolderPage(WizardFlow& flow, const char* objectName, PageId back, std::optional<PageId> next,
               const QStringList& notes, FolderUse use, bool rightClickSelects = true);

    QLineEdit* Edit1;  // the folder box
    QLabel* Hint;      // the line under the box; empty while the folder fits
    FolderTree* ShellTreeView1;

    // The folder the page's run uses: the one the box shows.
    QString chosenFolder() const;

public slots:
    void ShellTreeView1Click();
    void Edit1Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Empties the folder box and disables the next button; the tree keeps its selection.
    void clearFolder();

    QBoxLayout* buttonRow_;  // the next and back buttons' row, for a page's own buttons

private:
    void pressNext();

    FolderUse use_;
};

} // namespace vesk::ui
