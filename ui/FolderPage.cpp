#include "ui/FolderPage.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qtapp/QtPaths.h"
#include "ui/FolderTree.h"
#include "ui/PageParts.h"
#include "ui/WizardFlow.h"

namespace vesk::ui {

FolderPage::FolderPage(WizardFlow& flow, const char* objectName, PageId back, std::optional<PageId> next,
                       const QStringList& notes, FolderUse use, bool rightClickSelects)
    : WizardPage(flow, objectName, back, next), use_(use) {
    QList<QLabel*> labels;
    for (int i = 0; i < notes.size(); ++i) {
        labels.push_back(makeLabel(this, QStringLiteral("Label%1").arg(i + 1).toLatin1().constData(), notes[i]));
    }
    auto* panel = whitePanel(this, labels);
    Edit1 = makePathBox(this);
    Hint = makeLabel(this, "Hint", QString());
    Hint->setMinimumHeight(Hint->fontMetrics().height());
    ShellTreeView1 = new FolderTree(rightClickSelects, this);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    makeNextBack();
    Button1->setEnabled(false);
    // A screen reader names the box and the tree by the page's first line, beside them.
    if (!notes.isEmpty()) {
        Edit1->setAccessibleName(notes.first());
        ShellTreeView1->setAccessibleName(notes.first());
    }

    auto* layout = pageLayout(this);
    layout->addWidget(panel);
    layout->addWidget(Edit1);
    layout->addWidget(Hint);
    layout->addWidget(ShellTreeView1, 1);
    buttonRow_ = bottomButtons(Button1, Button2);
    layout->addLayout(buttonRow_);

    connect(ShellTreeView1, &FolderTree::folderClicked, this, &FolderPage::ShellTreeView1Click);
    connect(ShellTreeView1, &FolderTree::enterPressed, this, &FolderPage::pressNext);
    connect(Edit1, &QLineEdit::textChanged, this, &FolderPage::Edit1Change);
    setAcceptDrops(true);
}

void FolderPage::ShellTreeView1Click() {
    const QString path = ShellTreeView1->selectedPath();
    if (!path.isEmpty()) Edit1->setText(path);
}

void FolderPage::Edit1Change() {
    Button1->setEnabled(!Edit1->text().isEmpty());
    Hint->setText(QString::fromStdString(folderHint(use_, qtapp::toPath(Edit1->text()), flow_.workTree())));
}

QString FolderPage::chosenFolder() const { return Edit1->text(); }

void FolderPage::pressNext() {
    if (Button1->isEnabled() && Button1->isVisible()) Button1->click();
}

// Enter that no focused button took (a button presses itself) presses 次へ.
void FolderPage::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: pressNext(); break;
    case Qt::Key_F5: ShellTreeView1->refresh(); break;
    default: WizardPage::keyPressEvent(event); return;
    }
    event->accept();
}

namespace {
// The one local folder a drag carries, empty when it carries anything else.
QString droppedFolder(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    return QFileInfo(path).isDir() ? QDir::toNativeSeparators(path) : QString();
}

// The page only reads a dropped folder, so it takes the drop as a copy, or as a link when
// the source offers no copy (or the user asked for one): never as a move, after which a file
// manager may remove the folder. IgnoreAction when the source offers neither.
Qt::DropAction readingAction(const QDropEvent& event) {
    const Qt::DropActions offered = event.possibleActions();
    if (event.proposedAction() == Qt::LinkAction && (offered & Qt::LinkAction)) return Qt::LinkAction;
    if (offered & Qt::CopyAction) return Qt::CopyAction;
    if (offered & Qt::LinkAction) return Qt::LinkAction;
    return Qt::IgnoreAction;
}

// Accepts the drag (enter, move or drop) of one folder with the reading action; refuses any
// other. The folder, or empty when refused.
QString acceptFolder(QDropEvent& event) {
    const Qt::DropAction action = readingAction(event);
    const QString folder = action == Qt::IgnoreAction ? QString() : droppedFolder(event.mimeData());
    if (folder.isEmpty()) {
        event.ignore();
        return {};
    }
    event.setDropAction(action);
    event.accept();
    return folder;
}
} // namespace

void FolderPage::dragEnterEvent(QDragEnterEvent* event) { acceptFolder(*event); }

void FolderPage::dragMoveEvent(QDragMoveEvent* event) { acceptFolder(*event); }

void FolderPage::dropEvent(QDropEvent* event) {
    const QString folder = acceptFolder(*event);
    if (folder.isEmpty()) return;
    if (!ShellTreeView1->clickPath(folder)) event->ignore();
}

void FolderPage::clearFolder() {
    Edit1->clear();
    Button1->setEnabled(false);
}

} // namespace vesk::ui
