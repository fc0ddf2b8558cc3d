/*
 * Collects the path of the check list to import. The text of Edit1 is the page's only state: the
 * file dialog fills it, each change of it switches the next button, and gather() copies it into
 * the choices from which the second page builds its import request. Entering through forward()
 * empties it again.
 */
#include "ui/Window_MakeCircleCheck01.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/FileChooser.h"
#include "ui/PageParts.h"
#include "ui/WizardFlow.h"

namespace vesk::ui {

const QString TMakeCircleCheck01::kDialogTitle = QStringLiteral("サークルチェックファイルの指定");
// "All files" is "*" here: on this system a name needs no dot.
const QStringList TMakeCircleCheck01::kDialogFilters = {QStringLiteral("CSVﾌｧｲﾙ (*.CSV)"),
                                                        QStringLiteral("全てのﾌｧｲﾙ (*)")};

TMakeCircleCheck01::TMakeCircleCheck01(WizardFlow& flow)
    : WizardPage(flow, "MakeCircleCheck01", PageId::MainMenu, PageId::MakeCircleCheck02) {
    auto* title = whitePanel(
        this, {makeLabel(this, "Label1", QStringLiteral("CD-ROMカタログのサークルチェックデータ(Ver.1形式)を"), true,
                         Qt::AlignCenter),
               makeLabel(this, "Label2", QStringLiteral("VESK-DS用に変換します。"), true, Qt::AlignCenter)});
    auto* notes = whitePanel(
        this, {makeLabel(this, "Label3", QStringLiteral("変換元のサークルチェックファイルを指定して下さい。")),
               makeLabel(this, "Label4", QStringLiteral("注意：指定するファイルは、Ver.1形式で保存されている必要があります。")),
               makeLabel(this, "Label5",
                         QStringLiteral("一度『CD-ROM Catalog から各種データをＤＳ用に変換』を実行しておく必要があります。")),
               makeLabel(this, "Label6", QStringLiteral("（実行していない場合、エラーが発生します）"))});
    GroupBox1 = new QGroupBox(QStringLiteral("サークルチェクファイル"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = makePathBox(GroupBox1);
    // The box has no label of its own, so assistive tools get the group's title as its name.
    Edit1->setAccessibleName(GroupBox1->title());
    Button3 = makeButton(GroupBox1, "Button3", QStringLiteral("ファイル選択"));
    auto* fileRow = new QHBoxLayout(GroupBox1);
    fileRow->addWidget(Edit1, 1);
    fileRow->addWidget(Button3);
    makeNextBack();
    // Has to be set by hand: textChanged fires only on a change, so a box that starts empty would
    // never switch the button off.
    Button1->setEnabled(false);

    auto* layout = pageLayout(this);
    layout->addWidget(title);
    layout->addWidget(notes);
    layout->addWidget(GroupBox1);
    layout->addStretch(1);
    layout->addLayout(bottomButtons(Button1, Button2));

    connect(Button3, &QPushButton::clicked, this, &TMakeCircleCheck01::Button3Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TMakeCircleCheck01::Edit1Change);
}

// An empty result leaves the earlier path and the button state alone. Otherwise setText() triggers
// Edit1Change(), which enables the next button.
void TMakeCircleCheck01::Button3Click() {
    const QString file = flow_.files().openFile(this, kDialogTitle, kDialogFilters);
    if (!file.isEmpty()) Edit1->setText(QDir::toNativeSeparators(file));
}

void TMakeCircleCheck01::Edit1Change() { Button1->setEnabled(!Edit1->text().isEmpty()); }

// clear() emits no signal when the box is already empty, so the button is disabled explicitly as
// well. A plain showPage() skips this and keeps the path.
void TMakeCircleCheck01::enteredForward() {
    Edit1->clear();
    Button1->setEnabled(false);
}

// Hands over the text as displayed; the second page turns it into a path when it starts the
// import.
void TMakeCircleCheck01::gather(WizardChoices& choices) const { choices.checkList = Edit1->text(); }

} // namespace vesk::ui
