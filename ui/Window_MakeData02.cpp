#include "ui/Window_MakeData02.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/FolderTree.h"
#include "ui/PageParts.h"
#include "ui/Window_MainForm.h"
#include "ui/Window_MakeData01.h"
#include "ui/Window_MakeData03.h"

using namespace vesk::ui;

TMakeData02::TMakeData02(TMainForm& frame) : frame_(frame) {
    preparePage(this, "MakeData02");
    Label1 = makeLabel(this, "Label1", QStringLiteral("変換元データのあるフォルダを指定して下さい。"));
    Label2 = makeLabel(this, "Label2", QStringLiteral("指定するフォルダは、CDATA・MDATA・PDATAの上位フォルダです。"));
    Edit1 = makePathBox(this);
    ShellTreeView1 = new FolderTree(false, this);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    Button1 = makeButton(this, "Button1", QStringLiteral("次へ"));
    Button2 = makeButton(this, "Button2", QStringLiteral("戻る"));
    Button1->setEnabled(false);

    auto* layout = pageLayout(this);
    layout->addWidget(whitePanel(this, {Label1, Label2}));
    layout->addWidget(Edit1);
    layout->addWidget(ShellTreeView1, 1);
    layout->addLayout(bottomButtons(Button1, Button2));

    connect(ShellTreeView1, &FolderTree::folderClicked, this, &TMakeData02::ShellTreeView1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TMakeData02::Edit1Change);
    connect(Button1, &QPushButton::clicked, this, &TMakeData02::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMakeData02::Button2Click);
}

void TMakeData02::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ShellTreeView1->setFocus();
}

void TMakeData02::ShellTreeView1Click() {
    const QString path = ShellTreeView1->selectedPath();
    if (!path.isEmpty()) Edit1->setText(path);
}

void TMakeData02::Edit1Change() { Button1->setEnabled(!Edit1->text().isEmpty()); }

void TMakeData02::Button1Click() {
    frame_.prompts().beep();
    frame_.MakeData03->Edit1->clear();
    frame_.MakeData03->Edit1Change();
    frame_.showPage(frame_.MakeData03);
}

void TMakeData02::Button2Click() {
    Button1->setEnabled(false);
    Edit1->clear();
    frame_.showPage(frame_.MakeData01);
}
