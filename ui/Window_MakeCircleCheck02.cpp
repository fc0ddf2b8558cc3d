#include "ui/Window_MakeCircleCheck02.h"

#include <QLineEdit>
#include <QPushButton>

#include "checklist/Form_CheckListToData.h"
#include "ui/PageParts.h"
#include "ui/Window_MainForm.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakeCircleCheck01.h"

using namespace vesk::ui;

TMakeCircleCheck02::TMakeCircleCheck02(TMainForm& frame)
    : FolderPage(frame, "MakeCircleCheck02",
                 {QStringLiteral("変換されたデータを保存するフォルダを指定して下さい。"),
                  QStringLiteral("指定されたフォルダに 'CheckList'フォルダを作成し、データを保存します。")}) {}

void TMakeCircleCheck02::Button1Click() {
    // The destination comes from the tree's selection (the box when nothing is selected).
    const QString folder = chosenFolder();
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
