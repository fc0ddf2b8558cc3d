#include "ui/Window_MakeData03.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalog/ConversionRun.h"
#include "ui/FolderTree.h"
#include "ui/PageParts.h"
#include "ui/RadioGroup.h"
#include "ui/Window_MainForm.h"
#include "ui/Window_MakeData02.h"
#include "ui/Window_MakeDataTypeSelect.h"

using namespace vesk::ui;

namespace {
// The folder selected in a page's tree; the page's box when the tree lost its selection.
QString chosenFolder(FolderTree* tree, QLineEdit* box) {
    const QString selected = tree->selectedPath();
    return selected.isEmpty() ? box->text() : selected;
}
} // namespace

TMakeData03::TMakeData03(TMainForm& frame) : frame_(frame) {
    preparePage(this, "MakeData03");
    Label1 = makeLabel(this, "Label1", QStringLiteral("変換済みデータを保存するフォルダを指定して下さい。"));
    Label2 = makeLabel(this, "Label2", QStringLiteral("指定されたフォルダに 'VESK_DS'フォルダを作成し、データを保存します。"));
    Edit1 = makePathBox(this);
    ShellTreeView1 = new FolderTree(true, this);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    Button1 = makeButton(this, "Button1", QStringLiteral("次へ"));
    Button2 = makeButton(this, "Button2", QStringLiteral("戻る"));
    Button3 = makeButton(this, "Button3", QStringLiteral("設定"));
    Button3->setFocusPolicy(Qt::ClickFocus);
    Button1->setEnabled(false);

    auto* layout = pageLayout(this);
    layout->addWidget(whitePanel(this, {Label1, Label2}));
    layout->addWidget(Edit1);
    layout->addWidget(ShellTreeView1, 1);
    auto* row = bottomButtons(Button1, Button2);
    row->insertWidget(0, Button3);
    layout->addLayout(row);

    connect(ShellTreeView1, &FolderTree::folderClicked, this, &TMakeData03::ShellTreeView1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TMakeData03::Edit1Change);
    connect(Button1, &QPushButton::clicked, this, &TMakeData03::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMakeData03::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TMakeData03::Button3Click);
}

void TMakeData03::ShellTreeView1Click() {
    const QString path = ShellTreeView1->selectedPath();
    if (!path.isEmpty()) Edit1->setText(path);
}

void TMakeData03::Edit1Change() { Button1->setEnabled(!Edit1->text().isEmpty()); }

void TMakeData03::Button1Click() {
    const QString source = chosenFolder(frame_.MakeData02->ShellTreeView1, frame_.MakeData02->Edit1);
    const QString dest = chosenFolder(ShellTreeView1, Edit1);
    const auto type = static_cast<vesk::ConversionType>(frame_.MakeDataTypeSelect->RadioGroup1->itemIndex());
    frame_.runJob([&] { frame_.conversionRun().Run(toPath(source), toPath(dest), type); });
}

void TMakeData03::Button2Click() {
    Button1->setEnabled(false);
    frame_.showPage(frame_.MakeData02);
}

void TMakeData03::Button3Click() { frame_.showPage(frame_.MakeDataTypeSelect); }
