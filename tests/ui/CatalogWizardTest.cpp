// The catalog conversion wizard walked as a user would: the pages, their resets, the type
// page, and the run on the sample catalog shown in the status window.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <QListWidget>

#include "tests/ui/UiFixture.h"
#include "ui/CardViewer.h"
#include "ui/FolderTree.h"
#include "ui/RadioGroup.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakeData01.h"
#include "ui/Window_MakeData02.h"
#include "ui/Window_MakeData03.h"
#include "ui/Window_MakeDataTypeSelect.h"
#include "ui/Window_StatusForm.h"

namespace vesk::test {
namespace {

class CatalogWizard : public WizardTest {
protected:
    // Main menu -> introduction -> source (the sample) -> destination (dest).
    void walkToDestination() {
        click(page<ui::TMainMenu>()->Button1);
        ASSERT_EQ(frame->currentPage(), page<ui::TMakeData01>());
        click(page<ui::TMakeData01>()->Button1);
        ASSERT_EQ(frame->currentPage(), page<ui::TMakeData02>());
        ASSERT_TRUE(page<ui::TMakeData02>()->ShellTreeView1->clickPath(qs(sample())));
        click(page<ui::TMakeData02>()->Button1);
        ASSERT_EQ(frame->currentPage(), page<ui::TMakeData03>());
        ASSERT_TRUE(page<ui::TMakeData03>()->ShellTreeView1->clickPath(qs(dest.path())));
    }
    QStringList log() const { return page<ui::TStatusForm>()->logLines(); }
};

TEST_F(CatalogWizard, ConvertsTheSampleAndReturnsToTheMenu) {
    click(page<ui::TMainMenu>()->Button1);
    click(page<ui::TMakeData01>()->Button1);
    ui::TMakeData02& source = *page<ui::TMakeData02>();
    EXPECT_TRUE(source.Edit1->text().isEmpty());
    EXPECT_FALSE(source.Button1->isEnabled());
    EXPECT_EQ(frame->focusWidget(), source.ShellTreeView1);
    ASSERT_TRUE(source.ShellTreeView1->clickPath(qs(sample())));
    EXPECT_EQ(source.Edit1->text(), qs(sample()));
    click(source.Button1);
    ui::TMakeData03& destination = *page<ui::TMakeData03>();
    EXPECT_TRUE(destination.Edit1->text().isEmpty());
    EXPECT_FALSE(destination.Button1->isEnabled());
    ASSERT_TRUE(destination.ShellTreeView1->clickPath(qs(dest.path())));

    // While the run goes on, nothing else can be started.
    bool sawRun = false, menuEnabled = true, pageEnabled = true, backEnabled = true;
    QTimer::singleShot(0, frame, [&] {
        sawRun = frame->currentPage() == page<ui::TStatusForm>();
        menuEnabled = page<ui::TMainMenu>()->isEnabled();
        pageEnabled = page<ui::TMakeData03>()->isEnabled();
        backEnabled = page<ui::TStatusForm>()->Button1->isEnabled();
    });
    click(destination.Button1);

    ASSERT_EQ(prompts.confirmations.size(), 1u);
    const std::string& question = prompts.confirmations[0];
    EXPECT_NE(question.find("変換元データのフォルダ\r\n" + sample().string() + sep()), std::string::npos) << question;
    EXPECT_NE(question.find("変換済みデータの保存フォルダ\r\n" + (dest / "VESK_DS").string() + sep()), std::string::npos)
        << question;
    EXPECT_TRUE(sawRun);
    EXPECT_FALSE(menuEnabled);
    EXPECT_FALSE(pageEnabled);
    EXPECT_FALSE(backEnabled);

    EXPECT_EQ(frame->currentPage(), page<ui::TStatusForm>());
    EXPECT_EQ(page<ui::TStatusForm>()->Label1->text(), QStringLiteral("作業終了しました。"));
    const QStringList lines = log();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.first(), QStringLiteral("\"C88DEF.TXT\" 発見"));
    EXPECT_TRUE(lines.contains(QStringLiteral("ファイルコピー作業開始")));
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("作業終了"));
    EXPECT_TRUE(prompts.messages.empty());
    for (const char* file : {"CDATA/DEF.dat", "CDATA/L_DayTop.dat", "CheckList/Check1.dat", "SYSTEM/Config.dat"}) {
        EXPECT_TRUE(fs::exists(program / "DATA" / file)) << file;
        EXPECT_EQ(slurp(dest / "VESK_DS" / file), slurp(program / "DATA" / file)) << file;
    }

    EXPECT_TRUE(page<ui::TMainMenu>()->isEnabled());
    click(page<ui::TStatusForm>()->Button1);
    EXPECT_EQ(frame->currentPage(), page<ui::TMainMenu>());
}

TEST_F(CatalogWizard, PicturesOnlyOnAFreshWorkTreeShowsTheError) {
    walkToDestination();
    click(page<ui::TMakeData03>()->Button3);
    ui::TMakeDataTypeSelect& type = *page<ui::TMakeDataTypeSelect>();
    ASSERT_EQ(frame->currentPage(), &type);
    EXPECT_EQ(type.RadioGroup1->itemIndex(), 0);
    type.RadioGroup1->item(2)->click();
    click(type.Button1);
    ASSERT_EQ(frame->currentPage(), page<ui::TMakeData03>());
    click(page<ui::TMakeData03>()->Button1);

    // The pictures need the dates of a data run: the run fails, says so and lets the user back.
    EXPECT_EQ(page<ui::TStatusForm>()->Label1->text(), QStringLiteral("エラー発生"));
    EXPECT_TRUE(page<ui::TStatusForm>()->Button1->isEnabled());
    EXPECT_FALSE(page<ui::TStatusForm>()->Button3->isEnabled());
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back().icon, MessageIcon::Error);
    EXPECT_NE(prompts.messages.back().text.find("L_Date.dat"), std::string::npos) << prompts.messages.back().text;
    // The window's style: the file on a line of its own.
    const std::string& shown = prompts.messages.back().text;
    ASSERT_NE(shown.rfind('\n'), std::string::npos) << shown;
    EXPECT_EQ(fs::path(shown.substr(shown.rfind('\n') + 1)).filename(), "L_Date.dat") << shown;
    EXPECT_FALSE(fs::exists(program / "DATA" / "CDATA" / "DEF.dat"));
    EXPECT_FALSE(fs::exists(dest / "VESK_DS"));
    EXPECT_EQ(type.RadioGroup1->itemIndex(), 2);  // the choice stays
    click(page<ui::TStatusForm>()->Button1);
    EXPECT_EQ(frame->currentPage(), page<ui::TMainMenu>());
}

// The card check's summary ends the status window's log; a converted tree chosen as the
// destination is refused in a box, and nothing is written.
TEST_F(CatalogWizard, TheCardCheckEndsTheLogAndAConvertedTreeIsRefused) {
    walkToDestination();
    click(page<ui::TMakeData03>()->Button1);
    ASSERT_EQ(page<ui::TStatusForm>()->Label1->text(), QStringLiteral("作業終了しました。"));
    QStringList lines = log();
    const int end = static_cast<int>(lines.indexOf(QStringLiteral("作業終了")));
    const int verdict = static_cast<int>(lines.indexOf(QStringLiteral("問題はありません")));
    ASSERT_GE(verdict, 0) << lines.join('\n').toStdString();
    EXPECT_LT(verdict, end);
    EXPECT_LT(static_cast<int>(lines.indexOf(QRegularExpression("^日数: 3 "))), verdict);
    click(page<ui::TStatusForm>()->Button1);

    const auto before = snapshot(dest.path());
    click(page<ui::TMainMenu>()->Button1);
    click(page<ui::TMakeData01>()->Button1);
    ASSERT_TRUE(page<ui::TMakeData02>()->ShellTreeView1->clickPath(qs(sample())));
    click(page<ui::TMakeData02>()->Button1);
    ASSERT_TRUE(page<ui::TMakeData03>()->ShellTreeView1->clickPath(qs(dest / "VESK_DS")));
    click(page<ui::TMakeData03>()->Button1);
    EXPECT_EQ(page<ui::TStatusForm>()->Label1->text(), QStringLiteral("エラー発生"));
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back().text.rfind(
                  "指定したフォルダは変換済みデータのフォルダです。その上のフォルダを指定してください", 0),
              0u)
        << prompts.messages.back().text;
    EXPECT_EQ(snapshot(dest.path()), before);
}

// After a run that ended well on a card with pictures, カードを見る opens the viewer on the
// card, not the work tree; a run that writes no pictures, or fails, leaves it disabled, and a
// new run closes the viewer.
TEST_F(CatalogWizard, TheCardButtonShowsTheCardsPicturesAfterAGoodRun) {
    ui::TStatusForm& status = *page<ui::TStatusForm>();
    const auto runAs = [&](int type) {
        walkToDestination();
        click(page<ui::TMakeData03>()->Button3);
        page<ui::TMakeDataTypeSelect>()->RadioGroup1->item(type)->click();
        click(page<ui::TMakeDataTypeSelect>()->Button1);
        click(page<ui::TMakeData03>()->Button1);
    };
    runAs(1);  // data only, on a fresh card: no pictures
    ASSERT_EQ(status.Label1->text(), QStringLiteral("作業終了しました。"));
    EXPECT_FALSE(status.Button3->isEnabled());
    click(status.Button1);

    runAs(0);
    ASSERT_EQ(status.Label1->text(), QStringLiteral("作業終了しました。"));
    EXPECT_EQ(status.Button3->text(), QStringLiteral("カードを見る"));
    fs::remove_all(program / "DATA");
    click(status.Button3);
    ui::CardViewer* viewer = status.viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("カードの画像"));
    EXPECT_EQ(viewer->list->count(), 21 + 9 + 9);
    EXPECT_FALSE(viewer->shownImage().isNull());
    EXPECT_EQ(frame->size(), QSize(ui::TMainForm::kClientWidth, ui::TMainForm::kClientHeight));
    click(status.Button1);

    // The converted tree itself as the destination: the run fails.
    walkToDestination();
    ASSERT_TRUE(page<ui::TMakeData03>()->ShellTreeView1->clickPath(qs(dest / "VESK_DS")));
    click(page<ui::TMakeData03>()->Button1);
    ASSERT_EQ(status.Label1->text(), QStringLiteral("エラー発生"));
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_FALSE(status.Button3->isEnabled());
}

TEST_F(CatalogWizard, AnsweringNoChangesNothing) {
    walkToDestination();
    prompts.answers = {false};
    click(page<ui::TMakeData03>()->Button1);
    EXPECT_EQ(prompts.confirmations.size(), 1u);
    EXPECT_EQ(frame->currentPage(), page<ui::TMakeData03>());
    EXPECT_TRUE(page<ui::TMakeData03>()->Button1->isEnabled());
    EXPECT_TRUE(log().isEmpty());
    EXPECT_FALSE(fs::exists(program / "DATA"));
    EXPECT_TRUE(fs::is_empty(dest.path()));
}

TEST_F(CatalogWizard, ComingForwardEmptiesTheFolderBoxes) {
    walkToDestination();
    ui::TMakeData02& source = *page<ui::TMakeData02>();
    ui::TMakeData03& destination = *page<ui::TMakeData03>();

    // Back from the destination disables its next button; forward again empties its box.
    click(destination.Button2);
    EXPECT_FALSE(destination.Button1->isEnabled());
    EXPECT_EQ(source.Edit1->text(), qs(sample()));  // the source box keeps its folder
    click(source.Button1);
    EXPECT_TRUE(destination.Edit1->text().isEmpty());
    EXPECT_FALSE(destination.Button1->isEnabled());

    // Back to the introduction and forward: an empty source box although the tree keeps
    // its selection; clicking the folder again fills the box.
    click(destination.Button2);
    click(source.Button2);
    ASSERT_EQ(frame->currentPage(), page<ui::TMakeData01>());
    click(page<ui::TMakeData01>()->Button1);
    EXPECT_TRUE(source.Edit1->text().isEmpty());
    EXPECT_FALSE(source.Button1->isEnabled());
    EXPECT_EQ(source.ShellTreeView1->selectedPath(), qs(sample()));
    emit source.ShellTreeView1->folderClicked();
    EXPECT_EQ(source.Edit1->text(), qs(sample()));
    EXPECT_TRUE(source.Button1->isEnabled());

    click(source.Button2);
    click(page<ui::TMakeData01>()->Button2);
    EXPECT_EQ(frame->currentPage(), page<ui::TMainMenu>());
}

} // namespace
} // namespace vesk::test
