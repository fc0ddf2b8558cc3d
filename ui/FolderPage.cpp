#include "ui/FolderPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/FolderTree.h"
#include "ui/PageParts.h"

namespace vesk::ui {

FolderPage::FolderPage(WizardFlow& flow, const char* objectName, PageId back, std::optional<PageId> next,
                       const QStringList& notes, bool rightClickSelects)
    : WizardPage(flow, objectName, back, next) {
    QList<QLabel*> labels;
    for (int i = 0; i < notes.size(); ++i) {
        labels.push_back(makeLabel(this, QStringLiteral("Label%1").arg(i + 1).toLatin1().constData(), notes[i]));
    }
    auto* panel = whitePanel(this, labels);
    Edit1 = makePathBox(this);
    ShellTreeView1 = new FolderTree(rightClickSelects, this);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    makeNextBack();
    Button1->setEnabled(false);

    auto* layout = pageLayout(this);
    layout->addWidget(panel);
    layout->addWidget(Edit1);
    layout->addWidget(ShellTreeView1, 1);
    buttonRow_ = bottomButtons(Button1, Button2);
    layout->addLayout(buttonRow_);

    connect(ShellTreeView1, &FolderTree::folderClicked, this, &FolderPage::ShellTreeView1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &FolderPage::Edit1Change);
}

void FolderPage::ShellTreeView1Click() {
    const QString path = ShellTreeView1->selectedPath();
    if (!path.isEmpty()) Edit1->setText(path);
}

void FolderPage::Edit1Change() { Button1->setEnabled(!Edit1->text().isEmpty()); }

QString FolderPage::chosenFolder() const {
    const QString selected = ShellTreeView1->selectedPath();
    return selected.isEmpty() ? Edit1->text() : selected;
}

void FolderPage::clearFolder() {
    Edit1->clear();
    Button1->setEnabled(false);
}

} // namespace vesk::ui
