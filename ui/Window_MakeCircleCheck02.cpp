#include "ui/Window_MakeCircleCheck02.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "checklist/Form_CheckListToData.h"
#include "ui/FolderTree.h"
#include "ui/PageParts.h"
#include "ui/Window_MainForm.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakeCircleCheck01.h"

using namespace vesk::ui;

TMakeCircleCheck02::TMakeCircleCheck02(TMainForm& frame) : frame_(frame) {
    preparePage(this, "MakeCircleCheck02");
    auto* notes = whitePanel(
        this, {makeLabel(this, "Label1", QStringLiteral("変換されたデータを保存するフォルダを指定して下さい。")),
               makeLabel(this, "Label2",
                         QStringLiteral("指定されたフォルダに 'CheckList'フォルダを作成し、データを保存します。"))});
    Edit1 = makePathBox(this);
    ShellTreeView1 = new FolderTree(true, this);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    Button1 = makeButton(this, "Button1", QStringLiteral("次へ"));
    Button2 = makeButton(this, "Button2", QStringLiteral("戻る"));
    Button1->setEnabled(false);

    auto* layout = pageLayout(this);
    layout->addWidget(notes);
    layout->addWidget(Edit1);
    layout->addWidget(ShellTreeView1, 1);
    layout->addLayout(bottomButtons(Button1, Button2));

    connect(ShellTreeView1, &FolderTree::folderClicked, this, &TMakeCircleCheck02::ShellTreeView1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TMakeCircleCheck02::Edit1Change);
    connect(Button1, &QPushButton::clicked, this, &TMakeCircleCheck02::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMakeCircleCheck02::Button2Click);
}

void TMakeCircleCheck02::ShellTreeView1Click() {
    const QString path = ShellTreeView1->selectedPath();
    if (!path.isEmpty()) Edit1->setText(path);
}

void TMakeCircleCheck02::Edit1Change() { Button1->setEnabled(!Edit1->text().isEmpty()); }

void TMakeCircleCheck02::Button1Click() {
    // The destination comes from the tree's selection (the box when nothing is selected).
    QString folder = ShellTreeView1->selectedPath();
    if (folder.isEmpty()) folder = Edit1->text();
    if (folder.isEmpty()) return;
    const QString dest = withDelimiter(folder) + QStringLiteral("CheckList/");
    const QString file = frame_.MakeCircleCheck01->Edit1->text();

    vesk::Prompts& prompts = frame_.prompts();
    prompts.beep();
    const QString question = QStringLiteral("以下の設定でデータ作成作業を開始します。よろしいですか？\r\n\r\n"
                                            "変換元データのファイル\r\n") +
                             file + QStringLiteral("\r\n\r\n変換されたデータの保存フォルダ\r\n") + dest;
    if (!prompts.confirm(question.toStdString())) return;

    vesk::TCheckListToData& job = frame_.CheckListToData();
    job.Edit1 = toPath(file);
    job.Edit2 = toPath(dest);
    Button1->setEnabled(false);
    if (frame_.runJob([&] { job.Button1Click(); }) != TMainForm::JobEnd::Done) return;

    prompts.beep();
    prompts.message(vesk::MessageIcon::Information, "作業が終了しました。");
    frame_.showPage(frame_.MainMenu);
}

void TMakeCircleCheck02::Button2Click() { frame_.showPage(frame_.MakeCircleCheck01); }
