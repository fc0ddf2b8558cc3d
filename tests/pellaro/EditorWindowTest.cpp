// The editor window offscreen, driven through its buttons with scripted dialogs.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QLocale>
#include <QTranslator>

#include "colour_editor/ColourFile.h"
#include "colour_editor/ColourPanel.h"
#include "colour_editor/QtEditorPrompts.h"
#include "common/PathText.h"
#include "colour_editor/Unit1.h"
#include "qtapp/JapaneseApplication.h"
#include "tests/pellaro/ScriptedEditorPrompts.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

namespace pellaro {
namespace {

using test::ScriptedEditorPrompts;
using vesk::test::DialogLook;
using vesk::test::lookAt;
using vesk::test::onNextModal;
using vesk::test::hexOf;
using vesk::test::slurp;
using vesk::test::spit;
using vesk::test::TempDir;

// Gives each test a fresh window whose dialogs are answered from a script. Tests fill the queues
// in prompts, press buttons by number, then check the recorded prompts, the window's colours and
// the files in dir.
class EditorWindow : public ::testing::Test {
protected:
    // Widgets need a QApplication, and this runs before the first fixture object, and so the first
    // form, is built. The instance check lets suites share one application per process. argc and
    // argv are static because QApplication keeps referring to them, and the application is left
    // alive until the process ends.
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "pellaro_window_tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }

    QPushButton* button(int n) {
        auto* b = form.findChild<QPushButton*>(QStringLiteral("Button%1").arg(n));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. Callers therefore may get null.
        EXPECT_NE(b, nullptr) << "Button" << n;
        return b;
    }
    void click(int n) {
        if (QPushButton* b = button(n)) b->click();
    }

    TempDir dir;
    ScriptedEditorPrompts prompts;
    // Must stay below prompts: the form is given a reference to it, and members are built in
    // declaration order and destroyed in reverse.
    TForm1 form{prompts};
};

// Back / text "変更" buttons of colours 1..9.
constexpr int kBack[9] = {3, 5, 7, 9, 12, 14, 16, 18, 20};
// Colour n is at index n - 1 in both tables. The numbers are not evenly spaced, because button 10
// restores the defaults: colour 4 has back button 9 and text button 11. Buttons 1 and 2 load the
// check list and save the colour file.
constexpr int kText[9] = {4, 6, 8, 11, 13, 15, 17, 19, 21};

TEST_F(EditorWindow, WindowHasItsControls) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("VESK-DS チェックカラー変更"));
    EXPECT_EQ(form.size(), QSize(409, 266));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);

    auto* group = form.findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("チェックカラーの編集"));

    QStringList labels;
    // The panels are labels too, so this search also finds them. They are left out, so that labels
    // holds just the captions.
    for (QLabel* l : group->findChildren<QLabel*>())
        if (!qobject_cast<ColourPanel*>(l)) labels << l->text();
    for (int n = 1; n <= 9; ++n) {
        EXPECT_TRUE(labels.contains(QStringLiteral("色%1").arg(n))) << n;
        auto* panel = group->findChild<ColourPanel*>(QStringLiteral("Panel%1").arg(n));
        ASSERT_NE(panel, nullptr) << n;
        EXPECT_EQ(panel->text(), QStringLiteral("テスト"));
        EXPECT_EQ(panel->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(button(kBack[n - 1])->text(), QStringLiteral("変更"));
        EXPECT_EQ(button(kText[n - 1])->text(), QStringLiteral("変更"));
    }
    for (const char* text : {"バック", "文字", "PCとDSでは色が違って", "見える場合があります"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(button(10)->text(), QStringLiteral("標準設定に戻す"));
    EXPECT_EQ(button(1)->text(), QStringLiteral("チェックリスト読込"));
    EXPECT_EQ(button(2)->text(), QStringLiteral("データ変換"));
}

// Follows a whole session: a text colour by hand, a check list, then a save. Of the COLOR-like
// lines only those for 1, 2 and 9 count; the blank after the word, the quotes and the entry number
// 10 rule out the others. A check list sets back colours only.
TEST_F(EditorWindow, LoadsCheckListAndSavesColourFile) {
    // A text colour set by hand must survive the check list.
    prompts.colours = {colourOf(255, 255, 255)};
    // Index 1 is the text button of colour 2, whose back colour the list changes as well.
    click(kText[1]);

    const auto csv = dir / "check.csv";
    spit(csv,
         "CATAROM,100,ComicMarket78,Windows\r\n"
         "Color,1,4a94ff\r\n"
         "COLOR,2,1F8F8F8\r\n"
         "Color ,3,ffffff\r\n"
         "\"COLOR\",4,ffffff\r\n"
         "COLOR,10,ffffff\r\n"
         "color,9,00ff00\r\n"
         "1234,1,,,,\"memo\"\r\n");
    prompts.openAnswers = {csv};
    click(1);
    ASSERT_EQ(prompts.openDialogs.size(), 1u);
    EXPECT_EQ(prompts.openDialogs[0].title, "チェックリストファイルを開く");
    EXPECT_EQ(prompts.openDialogs[0].filter, "CSVﾌｧｲﾙ (.csv)|*.csv");
    EXPECT_EQ(prompts.openDialogs[0].defaultSuffix, "csv");
    EXPECT_TRUE(prompts.messages.empty());
    // A successful load gives one beep and no message; the save below adds the second beep.
    EXPECT_EQ(prompts.beeps, 1);

    const auto out = dir / "card" / "mine.col";
    // The target already holds other content, so the comparison below also proves that the save
    // replaces it completely.
    vesk::test::spit(out, "old");
    prompts.saveAnswers = {out};
    click(2);
    ASSERT_EQ(prompts.saveDialogs.size(), 1u);
    EXPECT_EQ(prompts.saveDialogs[0].title, "VESK-DS用チェックカラーデータの保存");
    EXPECT_EQ(prompts.saveDialogs[0].initialName, "vesk_chk.col");
    EXPECT_EQ(prompts.saveDialogs[0].defaultSuffix, "col");
    EXPECT_TRUE(prompts.saveDialogs[0].askOverwrite);

    // Entry 2 is F8 throughout: its back comes from 1F8F8F8 without the bits above 24, its text
    // from the white chosen by hand, masked from 255 to 248. Entry 9 has the green back from
    // 00ff00. The other entries keep their defaults.
    EXPECT_EQ(hexOf(slurp(out)), hexOf(vesk::test::hexBytes(
                                     "F8 90 48 00 00 00 F8 F8 F8 F8 F8 F8 F8 F0 00 00 00 00 "
                                     "00 B0 48 00 00 00 00 B0 F8 00 00 00 98 50 98 00 00 00 "
                                     "00 00 F8 00 00 00 00 F8 00 00 00 00 00 F8 00 00 00 00")));
    EXPECT_EQ(prompts.beeps, 2);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, vesk::MessageIcon::Information);
    // Names vesk_chk.col whatever name was chosen.
    EXPECT_EQ(prompts.messages[0].text,
              "\" vesk_chk.col \"が指定された場所に作成されました。\r\n\r\n"
              "作成されたファイルを記憶メディアの\r\n"
              "\" VESK_DS \"フォルダ内の \" SYSTEM \"フォルダへ\r\n"
              "コピーしてください。");
}

TEST_F(EditorWindow, DefaultColoursSaveAsDefaultFile) {
    const auto out = dir / "vesk_chk.col";
    prompts.saveAnswers = {out};
    click(2);
    EXPECT_EQ(slurp(out), buildColourFile(defaultCheckColours()));
    EXPECT_EQ(slurp(out).size(), 54u);
}

// The dialog opens with the colour currently stored. White is stored as 248, 248, 248, and the
// second click on the same button must offer that masked value, not the 255 that was chosen. For
// the third choice 7, 15, 129 becomes 0, 8, 128.
TEST_F(EditorWindow, ColourDialogIsPresetAndItsChoiceStoredThroughMask) {
    prompts.colours = {colourOf(255, 255, 255), std::nullopt, colourOf(7, 15, 129)};
    click(kBack[6]);  // colour 7: back
    EXPECT_EQ(form.colours()[6].back, colourOf(248, 248, 248));
    click(kBack[6]);  // cancelled: unchanged
    EXPECT_EQ(form.colours()[6].back, colourOf(248, 248, 248));
    click(kText[3]);  // colour 4: text
    EXPECT_EQ(form.colours()[3].text, colourOf(0, 8, 128));
    // Three presets for two changes: a cancelled dialog is recorded as well. They are colour 7's
    // default back, its masked new value, and colour 4's default text.
    EXPECT_EQ(prompts.colourPresets,
              (std::vector<ColourValue>{colourOf(0, 0, 248), colourOf(248, 248, 248), colourOf(0, 0, 0)}));

    click(10);  // back to the defaults, text colours included
    EXPECT_EQ(form.colours(), defaultCheckColours());
}

TEST_F(EditorWindow, BadColourStopsWithMessageAndKeepsEarlierLines) {
    const auto csv = dir / "bad.csv";
    spit(csv, "COLOR,1,ff\r\nCOLOR,2,12g4\r\nCOLOR,3,ff\r\n");
    prompts.openAnswers = {csv};
    click(1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, vesk::MessageIcon::Error);
    EXPECT_EQ(prompts.messages[0].text, "'$12g4' は整数ではありません");
    EXPECT_EQ(prompts.beeps, 0);
    CheckColourSet want = defaultCheckColours();
    want[0].back = colourOf(248, 0, 0);
    EXPECT_EQ(form.colours(), want);
}

TEST_F(EditorWindow, UnreadableOrCancelledCheckListChangesNothing) {
    // The first click takes the nullopt, which is a cancelled dialog and stays silent; the second
    // takes a path that does not exist and must report it.
    prompts.openAnswers = {std::nullopt, dir / "missing.csv"};
    click(1);
    EXPECT_TRUE(prompts.messages.empty());
    click(1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, vesk::MessageIcon::Error);
    EXPECT_NE(prompts.messages[0].text.find("missing.csv"), std::string::npos) << prompts.messages[0].text;
    // The window's error style, as vesk's: the file on a line of its own.
    EXPECT_EQ(prompts.messages[0].text, "ファイルが見つかりません\n" + vesk::pathText(dir / "missing.csv"));
    EXPECT_EQ(prompts.beeps, 0);
    EXPECT_EQ(form.colours(), defaultCheckColours());
}

TEST_F(EditorWindow, FailedSaveShowsErrorAndNoSuccess) {
    // The first save is cancelled. The second names a folder that does not exist, which must
    // produce the one error message.
    prompts.saveAnswers = {std::nullopt, dir / "no-such-folder" / "vesk_chk.col"};
    click(2);  // cancelled
    click(2);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, vesk::MessageIcon::Error);
    EXPECT_EQ(prompts.beeps, 0);
    // An empty snapshot shows that the failed save left no partial file and did not create the
    // folder.
    EXPECT_TRUE(vesk::test::snapshot(dir.path()).empty());
}

// Closing asks "変更を保存しますか？" only while a colour differs from what was last saved
// or loaded (at start: the defaults); the window stays open on キャンセル and on a save
// dialog that was cancelled.
// Every button has an accessible name of its own: the eighteen "変更" buttons name their
// colour and column, so a screen reader can tell them apart.
TEST_F(EditorWindow, EveryButtonHasItsOwnAccessibleName) {
    QStringList names;
    for (QPushButton* b : form.findChildren<QPushButton*>()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(a, nullptr);
        names << a->text(QAccessible::Name);
    }
    // Eighteen change buttons and three others. The count has to be checked before the next line,
    // because removeDuplicates alters the list; it returns how many names it removed, so 0 means
    // that all differ.
    EXPECT_EQ(names.size(), 21);
    EXPECT_EQ(names.removeDuplicates(), 0) << names.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("色1 バック 変更")));
    EXPECT_TRUE(names.contains(QStringLiteral("色9 文字 変更")));
    EXPECT_TRUE(names.contains(QStringLiteral("データ変換")));
}

// Runs a table of sessions that each end in closing the window. A step brings a new window into
// some state, then the case scripts the answers and states whether the question is asked, whether
// the window closes and whether out is written. The comparison is by colour values, so undoing a
// change by any route also removes the question.
TEST_F(EditorWindow, CloseAsksToSaveUnsavedChanges) {
    const auto out = dir / "vesk_chk.col";
    using Step = std::function<void(TForm1&, ScriptedEditorPrompts&)>;
    // The fixture's click works on the fixture's own form, while every case here has a window of
    // its own. This lambda returns nothing, so ASSERT can be used to stop before a null button is
    // pressed.
    auto clickOn = [](TForm1& f, int n) {
        auto* b = f.findChild<QPushButton*>(QStringLiteral("Button%1").arg(n));
        ASSERT_NE(b, nullptr) << "Button" << n;
        b->click();
    };
    const Step untouched = [](TForm1&, ScriptedEditorPrompts&) {};
    // The chosen 8, 8, 8 is already a multiple of 8 in each channel and differs from the default
    // back of colour 1, 248, 144, 72, so the window really has an unsaved change.
    const Step changeBack = [&](TForm1& f, ScriptedEditorPrompts& p) {
        p.colours = {colourOf(8, 8, 8)};
        clickOn(f, kBack[0]);
    };
    const Step changeAndUndo = [&](TForm1& f, ScriptedEditorPrompts& p) {
        changeBack(f, p);
        clickOn(f, 10);  // 標準設定に戻す
    };
    // Saves to first.col and not to out, so that out exists afterwards only if closing the window
    // saved it.
    const Step changeAndSave = [&](TForm1& f, ScriptedEditorPrompts& p) {
        changeBack(f, p);
        p.saveAnswers = {dir / "first.col"};
        clickOn(f, 2);
    };
    const Step loadCheckList = [&](TForm1& f, ScriptedEditorPrompts& p) {
        spit(dir / "load.csv", "COLOR,1,ffffff\r\n");
        p.openAnswers = {dir / "load.csv"};
        clickOn(f, 1);
    };
    // The first line is applied before "zz" fails, so a failed load still leaves an unsaved change
    // behind.
    const Step loadHalfway = [&](TForm1& f, ScriptedEditorPrompts& p) {
        spit(dir / "half.csv", "COLOR,1,ffffff\r\nCOLOR,2,zz\r\n");
        p.openAnswers = {dir / "half.csv"};
        clickOn(f, 1);
    };
    // A list as vesk's export writes it: a header and circle lines, no COLOR line.
    const Step loadWithoutColours = [&](TForm1& f, ScriptedEditorPrompts& p) {
        spit(dir / "plain.csv", "CATAROM,100,ComicMarket78,Windows\r\n0,3,41,,,,,,,,,,,,,,,,\r\n");
        p.openAnswers = {dir / "plain.csv"};
        clickOn(f, 1);
    };
    // Reading a list without colours must not mark the earlier manual change as saved.
    const Step changeThenLoadWithoutColours = [&](TForm1& f, ScriptedEditorPrompts& p) {
        changeBack(f, p);
        loadWithoutColours(f, p);
    };
    const Step loadThenSave = [&](TForm1& f, ScriptedEditorPrompts& p) {
        loadCheckList(f, p);
        p.saveAnswers = {dir / "first.col"};
        clickOn(f, 2);
    };
    // After the save, the comparison is with the saved colours and no longer with the defaults;
    // the list then changes colour 1 from 8, 8, 8 to 248, 248, 248.
    const Step saveThenLoad = [&](TForm1& f, ScriptedEditorPrompts& p) {
        changeAndSave(f, p);
        loadCheckList(f, p);
    };
    // Colour 1 changed, then a list whose COLOR line gives it its default back colour again.
    const Step changeThenLoadTheDefault = [&](TForm1& f, ScriptedEditorPrompts& p) {
        changeBack(f, p);
        spit(dir / "default.csv", "COLOR,1,4a94ff\r\n");
        p.openAnswers = {dir / "default.csv"};
        clickOn(f, 1);
    };
    struct Case {
        const char* what;
        Step before;  // what the user did first
        // Answer to the question at closing. It stays empty where no question is expected; should
        // one appear anyway, the script answers with Cancel and the window fails to close.
        std::deque<SaveAnswer> answer;
        // Answer to the save dialog that follows Yes. An entry of nullopt is a dialog the user
        // cancelled, which must keep the window open.
        std::deque<std::optional<std::filesystem::path>> saveDialog;
        bool asked, closed, saved;
    };
    const std::vector<Case> cases = {
        {"untouched", untouched, {}, {}, false, true, false},
        {"changed, いいえ", changeBack, {SaveAnswer::No}, {}, true, true, false},
        {"changed, キャンセル", changeBack, {SaveAnswer::Cancel}, {}, true, false, false},
        {"changed, はい, save dialog cancelled", changeBack, {SaveAnswer::Yes}, {std::nullopt}, true, false, false},
        {"changed, はい, saved", changeBack, {SaveAnswer::Yes}, {out}, true, true, true},
        {"changed back to the defaults", changeAndUndo, {}, {}, false, true, false},
        {"changed then saved", changeAndSave, {}, {}, false, true, false},
        // A list read is an edit, not a save: the question compares with the colours last saved.
        {"changed by a check list", loadCheckList, {SaveAnswer::No}, {}, true, true, false},
        {"changed by a check list, はい, saved", loadCheckList, {SaveAnswer::Yes}, {out}, true, true, true},
        {"a check list that failed half way", loadHalfway, {SaveAnswer::No}, {}, true, true, false},
        {"changed, then a list without COLOR lines", changeThenLoadWithoutColours, {SaveAnswer::No}, {}, true, true,
         false},
        {"changed, then a list without COLOR lines, キャンセル", changeThenLoadWithoutColours, {SaveAnswer::Cancel}, {},
         true, false, false},
        {"only a list without COLOR lines", loadWithoutColours, {}, {}, false, true, false},
        {"a check list, then saved", loadThenSave, {}, {}, false, true, false},
        {"saved, then a check list", saveThenLoad, {SaveAnswer::No}, {}, true, true, false},
        {"changed, then a list giving the saved colour back", changeThenLoadTheDefault, {}, {}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have written this file, and a leftover would make the check for
        // saving meaningless.
        std::filesystem::remove(out);
        ScriptedEditorPrompts p;
        TForm1 f{p};
        c.before(f, p);
        // Set after the step has run, because some steps fill saveAnswers for a save of their own.
        // Assigning replaces the whole queue, so nothing from the step is left over for the
        // closing dialogs.
        p.saveQuestionAnswers = c.answer;
        p.saveAnswers = c.saveDialog;
        // close() returns false when the window refuses to close.
        EXPECT_EQ(f.close(), c.closed);
        EXPECT_EQ(p.questions, c.asked ? std::vector<std::string>{"変更を保存しますか？"} : std::vector<std::string>{});
        EXPECT_EQ(std::filesystem::exists(out), c.saved);
        if (c.saved) {
            // Existence alone is not enough: the file written while closing must hold the colours
            // the window shows.
            EXPECT_EQ(slurp(out), buildColourFile(f.colours()));
        }
    }
}

// The window with its real dialogs, started as main() starts it: Qt's own dialogs, titled
// exactly, with Qt's texts in Japanese (qtbase_ja.qm, which scripts/setup.sh installs).
class RealDialogs : public EditorWindow {
protected:
    // Installs the Japanese texts for each test. The prompts get their parent window here because
    // the two depend on each other: realForm takes a reference to real when it is built, so real
    // has to exist before its parent does.
    void SetUp() override {
        japanese = vesk::qtapp::startJapaneseApplication(*QCoreApplication::instance(), QString::fromUtf8(kEditorTitle));
        ASSERT_NE(japanese, nullptr) << "Qt's Japanese translation is missing: run scripts/setup.sh";
        real.setParentWidget(&realForm);
    }
    // The application outlives the test, so the translator and the default locale are undone here;
    // otherwise later tests in this process would run with Japanese settings. The fixture owns the
    // translator and deletes it after it is removed.
    void TearDown() override {
        QCoreApplication::removeTranslator(japanese);
        delete japanese;
        QLocale::setDefault(QLocale::c());
    }
    // The inherited click presses buttons of the scripted form; this one presses those of the form
    // with real dialogs.
    void clickReal(int n) {
        auto* b = realForm.findChild<QPushButton*>(QStringLiteral("Button%1").arg(n));
        ASSERT_NE(b, nullptr) << "Button" << n;
        b->click();
    }
    static QString qs(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

    QTranslator* japanese = nullptr;
    QtEditorPrompts real;
    // Declared after real, which it refers to, so that it is built later and destroyed earlier.
    TForm1 realForm{real};
};

// Drives three dialogs that open from one click: the file dialog, the question about replacing,
// and the final information box. Each handler is registered before the action that opens its
// dialog, because that action does not return until the dialog is closed.
TEST_F(RealDialogs, SaveDialogAsksInJapaneseBeforeReplacingAFile) {
    spit(dir / "vesk_chk.col", "old");
    QString nameBox, acceptText, question, questionTitle, yesText, noText, doneTitle;
    DialogLook look;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        look = lookAt(dialog);
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            if (QPushButton* save = box->button(QDialogButtonBox::Save)) acceptText = save->text();
        // Read before selectFile below, so this is the name the editor itself proposed and not the
        // one typed by the test.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) nameBox = name->text();
        onNextModal<QMessageBox>([&](QMessageBox* box) {
            questionTitle = box->windowTitle();
            question = box->text();
            yesText = box->button(QMessageBox::Yes)->text();
            noText = box->button(QMessageBox::No)->text();
            // The information box that follows the save.
            onNextModal<QMessageBox>([&](QMessageBox* done) {
                doneTitle = done->windowTitle();
                done->accept();
            }, box);
            box->button(QMessageBox::Yes)->click();
        });
        // Points the dialog at the existing "old" file, so that accepting it has to raise the
        // question about replacing.
        dialog->setDirectory(qs(dir.path()));
        dialog->selectFile(QStringLiteral("vesk_chk.col"));
        // QFileDialog makes accept() protected while QDialog has it public. The call through the
        // base is virtual, so QFileDialog's own check for an existing file still runs.
        static_cast<QDialog*>(dialog)->accept();  // as the save button does
    });
    // Returns only when the whole chain is closed, so the locals that the handlers capture by
    // reference are alive throughout and filled in afterwards.
    clickReal(2);
    EXPECT_EQ(look.title, QStringLiteral("VESK-DS用チェックカラーデータの保存"));
    EXPECT_TRUE(look.qtsOwn);
    EXPECT_EQ(nameBox, QStringLiteral("vesk_chk.col"));
    EXPECT_EQ(acceptText, QStringLiteral("保存"));
    EXPECT_TRUE(look.labels.contains(QStringLiteral("ファイル名(&N):"))) << look.labels.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(questionTitle, look.title);
    EXPECT_EQ(question, QStringLiteral("vesk_chk.col は既に存在します。\n置き換えますか?"));
    EXPECT_EQ(yesText, QStringLiteral("はい(&Y)"));
    EXPECT_EQ(noText, QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(doneTitle, QStringLiteral("VESK-DS チェックカラー変更"));
    EXPECT_EQ(slurp(dir / "vesk_chk.col"), buildColourFile(defaultCheckColours()));
}

TEST_F(RealDialogs, OpenAndColourDialogsTitledExactlyInJapanese) {
    DialogLook open, colour;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        open = lookAt(dialog);
        dialog->reject();
    });
    clickReal(1);
    // Registered only after the first click has returned, so it cannot catch the file dialog by
    // mistake.
    onNextModal<QColorDialog>([&](QColorDialog* dialog) {
        colour = lookAt(dialog);
        dialog->reject();
    });
    clickReal(3);
    EXPECT_EQ(open.title, QStringLiteral("チェックリストファイルを開く"));
    EXPECT_TRUE(open.qtsOwn);
    EXPECT_TRUE(open.labels.contains(QStringLiteral("ファイルの種類:"))) << open.labels.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(colour.title, QStringLiteral("色を選択"));
    EXPECT_TRUE(colour.qtsOwn);
    EXPECT_TRUE(colour.labels.contains(QStringLiteral("基本カラー(&B)"))) << colour.labels.join(QLatin1Char('|')).toStdString();
    // Both dialogs were rejected, so neither may have changed a colour.
    EXPECT_EQ(realForm.colours(), defaultCheckColours());
}

// The text is a list of description and pattern pairs separated by '|'. Several patterns are
// separated by ';' and become blanks inside the parentheses: "A|*.a;*.b" gives "A (*.a *.b)". A
// description that already has parentheses keeps them.
TEST(QtEditorPrompts, DialogFiltersBecomeQtNameFilters) {
    EXPECT_EQ(qtNameFilters("CSVﾌｧｲﾙ (.csv)|*.csv"), QStringList{QStringLiteral("CSVﾌｧｲﾙ (.csv) (*.csv)")});
    EXPECT_EQ(qtNameFilters("A|*.a;*.b|B|*"), (QStringList{QStringLiteral("A (*.a *.b)"), QStringLiteral("B (*)")}));
    EXPECT_TRUE(qtNameFilters("").isEmpty());
}

} // namespace
} // namespace pellaro
