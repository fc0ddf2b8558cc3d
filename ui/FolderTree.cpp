#include "ui/FolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/MountFolders.h"

namespace vesk::ui {

FolderTree::FolderTree(bool rightClickSelects, QWidget* parent)
    : QTreeView(parent), rightClickSelects_(rightClickSelects) {
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::NoContextMenu);
    readFolders();
}

void FolderTree::readFolders() {
    QFileSystemModel* old = model_;
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setOption(QFileSystemModel::DontWatchForChanges);
    model_->setReadOnly(true);
    model_->setRootPath(QDir::rootPath());
    setModel(model_);
    delete old;
    for (int column = 1; column < model_->columnCount(); ++column) hideColumn(column);
    // A selection the keyboard moved counts as a click. (Only the selection: the view makes
    // an item current without selecting it when it takes the focus.)
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!selectedPath().isEmpty()) emit folderClicked();
    });

    expand(model_->index(QDir::rootPath()));
    for (const std::string& mounts : platform::mountFolders()) openAt(QString::fromStdString(mounts));
    openAt(QDir::homePath());
}

void FolderTree::refresh() {
    const QString selected = selectedPath();
    readFolders();
    if (selected.isEmpty() || !selectPath(selected)) scrollTo(model_->index(QDir::homePath()), PositionAtTop);
}

void FolderTree::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F5:
        refresh();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit enterPressed();
        return;
    case Qt::Key_Space:
    case Qt::Key_Select:
        // Space chooses the highlighted folder as a click does, also one still selected from
        // an earlier visit, whose selection does not change. (Not the view's own handling,
        // which also jumps to the next item whose name begins with a space.)
        if (currentIndex().isValid())
            selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        event->accept();
        emit folderClicked();
        return;
    default: QTreeView::keyPressEvent(event);
    }
}

void FolderTree::showEvent(QShowEvent* event) {
    QTreeView::showEvent(event);
    // The first time the tree is seen, it shows the user's home unless a folder is chosen.
    if (shown_) return;
    shown_ = true;
    if (!currentIndex().isValid()) scrollTo(model_->index(QDir::homePath()), QAbstractItemView::PositionAtTop);
}

void FolderTree::openAt(const QString& path) {
    QModelIndex index = model_->index(path);
    expand(index);
    for (index = index.parent(); index.isValid(); index = index.parent()) expand(index);
}

QString FolderTree::selectedPath() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return QString();
    return QDir::toNativeSeparators(model_->filePath(selected.first()));  // C:\x on Windows, as it shows paths
}

bool FolderTree::selectPath(const QString& path) {
    if (!QFileInfo(path).isDir()) return false;
    const QModelIndex index = model_->index(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (!index.isValid()) return false;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) expand(up);
    setCurrentIndex(index);
    scrollTo(index);
    return true;
}

bool FolderTree::clickPath(const QString& path) {
    if (!selectPath(path)) return false;
    emit folderClicked();
    return true;
}

void FolderTree::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        if (!rightClickSelects_) return;
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) setCurrentIndex(index);
        emit folderClicked();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void FolderTree::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit folderClicked();
}

} // namespace vesk::ui
