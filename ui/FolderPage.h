#pragma once
// A wizard page that chooses a folder: explanatory texts on a white panel, the folder box,
// the folder tree and the next and back buttons. A click on the tree puts its folder in the
// box; the next button is enabled exactly when the box is not empty.
#include <QStringList>

#include "ui/WizardPage.h"

class QBoxLayout;
class QLineEdit;

namespace vesk::ui {

class FolderTree;

class FolderPage : public WizardPage {
    Q_OBJECT
public:
    // notes: the texts above the box. rightClickSelects: whether a right click on the tree
    // selects a folder too.
    FolderPage(WizardFlow& flow, const char* objectName, PageId back, std::optional<PageId> next,
               const QStringList& notes, bool rightClickSelects = true);

    QLineEdit* Edit1;  // the folder box
    FolderTree* ShellTreeView1;

    // The folder selected in the tree; the box's text when the tree lost its selection.
    QString chosenFolder() const;

public slots:
    void ShellTreeView1Click();
    void Edit1Change();

protected:
    // Empties the folder box and disables the next button; the tree keeps its selection.
    void clearFolder();

    QBoxLayout* buttonRow_;  // the next and back buttons' row, for a page's own buttons
};

} // namespace vesk::ui
