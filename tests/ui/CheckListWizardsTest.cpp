// The check list import and export wizards walked as a user would, on a card made by a
// conversion of the sample catalog.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "cardformat/CheckFiles.h"
#include "checklist/Form_CheckListToData.h"
#include "checklist/ExportRun.h"
#include "checklist/Form_Make_CheckList_For_PC.h"
#include "tests/ui/UiFixture.h"
#include "ui/FolderTree.h"
#include "ui/RadioGroup.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakeCircleCheck01.h"
#include "ui/Window_MakeCircleCheck02.h"
#include "ui/Window_MakePcCheck01.h"
#include "ui/Window_MakePcCheck02.h"
#include "ui/Window_MakePcCheck03.h"
#include "ui/Window_MakePcCheck04.h"

namespace vesk::test {
namespace {

// The import and the export open their start question with the same words; the folders or files
// concerned follow it.
const std::string kQuestion = "以下の設定でデータ作成作業を開始します。よろしいですか？\r\n\r\n";

// The two walk helpers stop just before the last button. The test itself presses it, after it has
// set the answers to the questions or taken a snapshot of the card.
class CheckListWizards : public WizardTest {
protected:
    // Every test starts from a freshly converted card in dest. A fatal failure inside
    // convertSample returns only from that function; the wrapper passes it on, and GoogleTest then
    // skips the test body.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(convertSample(dest.path())); }

    fs::path card() const { return dest / "VESK_DS"; }

    // A check list CSV: the header, then one check of colour 3 on the first circle of day 1.
    fs::path writeCheckList(const std::string& header) {
        const std::string dates = slurp(program / "DATA" / "CDATA" / "L_Date.dat");
        EXPECT_GE(dates.size(), 8u);
        // The list must name a cut that this conversion gave to day 1, so the number is read from
        // the card's data and not fixed here. Bytes 6 and 7 hold it, low byte first: 64 00 gives
        // 100. The casts keep a byte above 0x7f from turning negative where char is signed.
        const int firstCut = static_cast<unsigned char>(dates[6]) | static_cast<unsigned char>(dates[7]) << 8;
        const fs::path csv = files_ / "check.csv";
        // The line gives circle 0, colour 3 and the cut number, and leaves the remaining fields
        // empty. ImportWritesTheChecksOntoTheCard reads the same 0 and 3 back from the card.
        spit(csv, header + "\r\n0,3," + std::to_string(firstCut) + ",,,,,,,,,,,,,,,,\r\n");
        return csv;
    }

    // Main menu -> file page (the file chosen) -> folder page (folder clicked).
    void walkImport(const fs::path& csv, const fs::path& folder) {
        // The answer has to be in place before Button3 is clicked, because that click asks for the
        // file.
        files.answer = qs(csv);
        click(page<ui::TMainMenu>()->Button2);
        click(page<ui::TMakeCircleCheck01>()->Button3);
        click(page<ui::TMakeCircleCheck01>()->Button1);
        // A failed ASSERT here ends only the walk; the calling test goes on from whatever page is
        // showing.
        ASSERT_EQ(frame->currentPage(), page<ui::TMakeCircleCheck02>());
        ASSERT_TRUE(page<ui::TMakeCircleCheck02>()->ShellTreeView1->clickPath(qs(folder)));
    }

    // Main menu -> notice -> VESK_DS folder -> destination -> colour page.
    void walkExport(const fs::path& source, const fs::path& out, int colour) {
        click(page<ui::TMainMenu>()->Button4);
        click(page<ui::TMakePcCheck01>()->Button1);
        ASSERT_TRUE(page<ui::TMakePcCheck02>()->ShellTreeView1->clickPath(qs(source)));
        click(page<ui::TMakePcCheck02>()->Button1);
        ASSERT_TRUE(page<ui::TMakePcCheck03>()->ShellTreeView1->clickPath(qs(out)));
        click(page<ui::TMakePcCheck03>()->Button1);
        ASSERT_EQ(frame->currentPage(), page<ui::TMakePcCheck04>());
        // The index of the radio item is the colour itself: item 3 reaches the export job as the
        // text "3".
        page<ui::TMakePcCheck04>()->RadioGroup1->item(colour)->click();
    }

    // The CSV lies outside the card, so writing it does not disturb the snapshots taken of the
    // card.
    TempDir files_;
};

TEST_F(CheckListWizards, ImportWritesTheChecksOntoTheCard) {
    const fs::path csv = writeCheckList("CATAROM,100,ComicMarket88,Windows");
    files.answer = qs(csv);
    click(page<ui::TMainMenu>()->Button2);
    ui::TMakeCircleCheck01& first = *page<ui::TMakeCircleCheck01>();
    ASSERT_EQ(frame->currentPage(), &first);
    // Entering the file page from the menu beeps once, before anything has been chosen.
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_TRUE(first.Edit1->text().isEmpty());
    EXPECT_FALSE(first.Button1->isEnabled());
    click(first.Button3);
    EXPECT_EQ(files.titles, QStringList{QStringLiteral("サークルチェックファイルの指定")});
    // The size is asserted before the filters are indexed. Only their beginnings are compared,
    // which leaves the rest of the file patterns open.
    ASSERT_EQ(files.lastFilters.size(), 2);
    EXPECT_TRUE(files.lastFilters[0].startsWith(QStringLiteral("CSVﾌｧｲﾙ (*.CSV")));
    EXPECT_TRUE(files.lastFilters[1].startsWith(QStringLiteral("全てのﾌｧｲﾙ (")));
    EXPECT_EQ(first.Edit1->text(), qs(csv));
    click(first.Button1);

    ui::TMakeCircleCheck02& second = *page<ui::TMakeCircleCheck02>();
    // The folder page also starts with an empty box and its start button disabled; the click in
    // the tree fills the one and enables the other.
    EXPECT_TRUE(second.Edit1->text().isEmpty());
    EXPECT_FALSE(second.Button1->isEnabled());
    ASSERT_TRUE(second.ShellTreeView1->clickPath(qs(card())));
    EXPECT_EQ(second.Edit1->text(), qs(card()));
    click(second.Button1);

    ASSERT_EQ(prompts.confirmations.size(), 1u);
    // The question shows the CheckList folder under the chosen folder, which is where the files
    // go, and not the chosen folder itself.
    EXPECT_EQ(prompts.confirmations[0], kQuestion + "変換元データのファイル\r\n" + csv.string() +
                                            "\r\n\r\n変換されたデータの保存フォルダ\r\n" + card().string() + sep() +
                                            "CheckList" + sep());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(prompts.messages[0].text, "作業が終了しました。");
    EXPECT_EQ(frame->currentPage(), page<ui::TMainMenu>());
    const fs::path checks = card() / "CheckList" / "Check1.dat";
    // The result is checked by reading the file back with the card's own reader, so the test does
    // not depend on the byte layout.
    const std::vector<CheckSlot> imported = readCheckFile(slurp(checks), checks.string());
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0].circle, 0);
    EXPECT_EQ(imported[0].colour, 3);
    EXPECT_FALSE(second.Button1->isEnabled());  // until the folder choice changes

    // Starting again from the menu shows an empty file box.
    click(page<ui::TMainMenu>()->Button2);
    EXPECT_TRUE(first.Edit1->text().isEmpty());
    EXPECT_FALSE(first.Button1->isEnabled());
}

TEST_F(CheckListWizards, ImportRefusalIsFollowedByTheCompletionBox) {
    walkImport(writeCheckList("CATAROMX,100"), card());
    // The snapshot is taken after the walk and just before the start, so any difference comes from
    // the run alone.
    const auto before = snapshot(card());
    click(page<ui::TMakeCircleCheck02>()->Button1);
    // A refusal counts as a finished run: its own box comes first, then the usual completion box,
    // and the menu returns. A failure, by contrast, shows one box and stays on the page.
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].text, kNotVer1Message);
    EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::Abort);
    EXPECT_EQ(prompts.messages[1].text, "作業が終了しました。");
    EXPECT_EQ(frame->currentPage(), page<ui::TMainMenu>());
    EXPECT_EQ(snapshot(card()), before);
}

TEST_F(CheckListWizards, AListOfAnotherEventIsRefusedAndFollowedByTheCompletionBox) {
    // The header is that of the accepted list except for the event number, 87 where the card has
    // 88, so the event alone causes the refusal.
    walkImport(writeCheckList("CATAROM,100,ComicMarket87,Windows"), card());
    const auto before = snapshot(card());
    click(page<ui::TMakeCircleCheck02>()->Button1);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].text, "チェックリストのイベント (ComicMarket87) が変換済みデータのイベント (88) と一致しません");
    EXPECT_EQ(prompts.messages[1].text, "作業が終了しました。");
    EXPECT_EQ(snapshot(card()), before);
}

TEST_F(CheckListWizards, TheCardsRootChosenAsksForItsVeskDs) {
    walkImport(writeCheckList("CATAROM,100,ComicMarket88,Windows"), dest.path());
    click(page<ui::TMakeCircleCheck02>()->Button1);
    // The question about VESK_DS comes before the start question, so at least two are expected. No
    // answers are set here, and the run goes ahead.
    ASSERT_GE(prompts.confirmations.size(), 2u);
    EXPECT_EQ(prompts.confirmations[0],
              "選んだフォルダには VESK_DS フォルダがあります。" + card().string() + " に取り込みますか？");
    // The import must land inside VESK_DS; a CheckList folder beside it would mean that the root
    // had been used.
    EXPECT_FALSE(fs::exists(dest / "CheckList"));
    // The length is given because a plain "\0\0" would end at its first zero and make an empty
    // string, which differs from any two bytes and would let the check pass for a file without
    // checks.
    EXPECT_NE(slurp(card() / "CheckList" / "Check1.dat").substr(0, 2), std::string("\0\0", 2));  // one check
}

TEST_F(CheckListWizards, ImportDestinationIsTheTreeSelectionAndNoChangesNothing) {
    walkImport(writeCheckList("CATAROM"), card());
    ui::TMakeCircleCheck02& folderPage = *page<ui::TMakeCircleCheck02>();
    // The keyboard moved the selection after the click: the box follows, and the run uses it.
    ASSERT_TRUE(folderPage.ShellTreeView1->selectPath(qs(files_.path())));
    EXPECT_EQ(folderPage.Edit1->text(), qs(files_.path()));
    // The one answer is No to the start question. The page, its folder and its button must then be
    // as they were, so that the user can start again.
    prompts.answers = {false};
    click(folderPage.Button1);
    ASSERT_EQ(prompts.confirmations.size(), 1u);
    EXPECT_NE(prompts.confirmations[0].find(files_.path().string() + sep() + "CheckList" + sep()), std::string::npos);
    EXPECT_EQ(frame->currentPage(), &folderPage);
    EXPECT_EQ(folderPage.Edit1->text(), qs(files_.path()));
    EXPECT_TRUE(folderPage.Button1->isEnabled());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(fs::exists(files_ / "CheckList"));
}

TEST_F(CheckListWizards, ImportFailureShowsTheErrorAndStaysOnThePage) {
    const fs::path csv = writeCheckList("CATAROM");
    std::string text = slurp(csv);
    // The text is cut at the first pair of commas, which is where the empty fields begin. The
    // header and the circle, colour and cut number remain.
    spit(csv, text.substr(0, text.find(",,")) + "\r\n");  // a circle line with three fields
    walkImport(csv, card());
    const auto before = snapshot(card());
    click(page<ui::TMakeCircleCheck02>()->Button1);
    // Exactly one box is expected: after an error the completion box must not follow.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(frame->currentPage(), page<ui::TMakeCircleCheck02>());
    EXPECT_TRUE(page<ui::TMakeCircleCheck02>()->isEnabled());
    // The page can be used again but its start button stays disabled, as it does after a good
    // import.
    EXPECT_FALSE(page<ui::TMakeCircleCheck02>()->Button1->isEnabled());
    EXPECT_EQ(snapshot(card()), before);
}

TEST_F(CheckListWizards, ExportWritesTheCsvAndKeepsItsPages) {
    TempDir out;
    walkExport(card(), out.path(), 3);
    click(page<ui::TMakePcCheck04>()->Button1);

    ASSERT_EQ(prompts.confirmations.size(), 1u);
    // Both folders are shown with a closing separator, although they were chosen without one.
    EXPECT_EQ(prompts.confirmations[0], kQuestion + "変換元データのフォルダ\r\n" + card().string() + sep() +
                                            "\r\n\r\n変換済みデータの保存フォルダ\r\n" + out.path().string() + sep());
    EXPECT_EQ(frame->exportRun().job().Edit4, "3");
    const std::string csv = slurp(out / kExportFileName);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(csv.rfind("CATAROM,100,ComicMarket", 0), 0u) << csv.substr(0, 40);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "作業が終了しました。");
    EXPECT_EQ(frame->currentPage(), page<ui::TMainMenu>());

    // The export pages are never reset: the next export starts from the same choices.
    click(page<ui::TMainMenu>()->Button4);
    click(page<ui::TMakePcCheck01>()->Button1);
    // This is the opposite of the import, whose file box is empty when it is started again from
    // the menu.
    EXPECT_EQ(page<ui::TMakePcCheck02>()->Edit1->text(), qs(card()));
    EXPECT_TRUE(page<ui::TMakePcCheck02>()->Button1->isEnabled());
    EXPECT_EQ(page<ui::TMakePcCheck03>()->Edit1->text(), qs(out.path()));
    EXPECT_EQ(page<ui::TMakePcCheck04>()->RadioGroup1->itemIndex(), 3);
    EXPECT_TRUE(page<ui::TMakePcCheck04>()->Button1->isEnabled());
}

// An earlier CSV in the output folder: the replace question comes first; No to it stops as
// No to the start question does, with no start question and the page as it was.
TEST_F(CheckListWizards, ExportAsksBeforeReplacingAnEarlierCsv) {
    TempDir out;
    spit(out / kExportFileName, "an earlier export");
    const std::string replace = "VESK_DS_Check.csv は既にあります。置き換えますか？";
    walkExport(card(), out.path(), 0);
    // One No is enough, because the replace question must be the only one asked.
    prompts.answers = {false};
    click(page<ui::TMakePcCheck04>()->Button1);
    // The whole list is compared, so a start question asked after the No would fail here.
    EXPECT_EQ(prompts.confirmations, std::vector<std::string>{replace});
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(slurp(out / kExportFileName), "an earlier export");
    EXPECT_EQ(frame->currentPage(), page<ui::TMakePcCheck04>());
    EXPECT_TRUE(page<ui::TMakePcCheck04>()->isEnabled());
    EXPECT_TRUE(page<ui::TMakePcCheck04>()->Button1->isEnabled());

    // Two answers are needed now, Yes to replacing and Yes to starting.
    prompts.answers = {true, true};
    click(page<ui::TMakePcCheck04>()->Button1);
    // One question is left from the first press and two come from this one, so the new ones are at
    // 1 and 2.
    ASSERT_EQ(prompts.confirmations.size(), 3u);
    EXPECT_EQ(prompts.confirmations[1], replace);
    EXPECT_EQ(prompts.confirmations[2].rfind(kQuestion, 0), 0u) << prompts.confirmations[2];
    // The old text must be gone from the start of the file, which now opens with the header of a
    // real export.
    EXPECT_EQ(slurp(out / kExportFileName).rfind("CATAROM,100,ComicMarket", 0), 0u);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "作業が終了しました。");
    EXPECT_EQ(frame->currentPage(), page<ui::TMainMenu>());
}

TEST_F(CheckListWizards, ExportFailureShowsTheErrorAndStaysOnThePage) {
    // A single byte is shorter than the two that ImportWritesTheChecksOntoTheCard's sister test
    // compares at the head of this file, so the export meets an error while reading the card.
    spit(card() / "CheckList" / "Check1.dat", "\x05");  // a check file cut short
    TempDir out;
    walkExport(card(), out.path(), 0);
    click(page<ui::TMakePcCheck04>()->Button1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
    EXPECT_NE(prompts.messages[0].text.find("Check1.dat"), std::string::npos) << prompts.messages[0].text;
    // The colour had already reached the job when the run failed, so the choices are taken over
    // before the check files are read.
    EXPECT_EQ(frame->exportRun().job().Edit4, "0");
    EXPECT_EQ(frame->currentPage(), page<ui::TMakePcCheck04>());
    EXPECT_TRUE(page<ui::TMakePcCheck04>()->isEnabled());
    // Unlike the import after a failure, the export leaves its start button enabled.
    EXPECT_TRUE(page<ui::TMakePcCheck04>()->Button1->isEnabled());
    // A failed export must leave no CSV behind; a partial one would also bring up the replace
    // question on the next try.
    EXPECT_FALSE(fs::exists(out / kExportFileName));
}

} // namespace
} // namespace vesk::test
