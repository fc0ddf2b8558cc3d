#pragma once
// A folder tree: the file system's folders from the root down, opened at the user's home,
// with the mount folders of memory cards (/media, /run/media, /mnt) opened too.
#include <QTreeView>

class QFileSystemModel;

namespace vesk::ui {

class FolderTree : public QTreeView {
    Q_OBJECT
public:
    // rightClickSelects: a right click selects the folder under the pointer and counts as a
    // click; otherwise a right click does nothing.
    explicit FolderTree(bool rightClickSelects, QWidget* parent = nullptr);

    // Full path of the selected folder, empty when none is selected.
    QString selectedPath() const;

    // Selects a folder and shows it, as the keyboard would: a changed selection counts as a
    // click. False when the path is not an existing folder. The tree loads in the
    // background, so tests choose folders this way.
    bool selectPath(const QString& path);
    // Selects a folder as a user's click would: selectPath, then the clicked signal.
    bool clickPath(const QString& path);

    // Reads the folders again (F5): folders made or cards mounted since appear. The tree
    // never refreshes by itself. The selected folder stays selected while it exists.
    void refresh();

signals:
    // A click on the tree (left, or right where it selects), wherever it landed, a selection
    // moved by the keyboard, or Space (which selects the highlighted folder).
    void folderClicked();
    // Enter or Return pressed in the tree.
    void enterPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A model of the folders as they are now, opened at the mounts and the user's home.
    void readFolders();
    void openAt(const QString& path);

    QFileSystemModel* model_ = nullptr;
    bool rightClickSelects_;
    bool shown_ = false;
};

} // namespace vesk::ui
