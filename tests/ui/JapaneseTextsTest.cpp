// vesk's start: its name without a display name (so Qt adds nothing to the window titles)
// and Qt's own texts in Japanese (qtbase_ja.qm, which scripts/setup.sh installs), seen in
// the real confirmation box and the real file dialog.
#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

#include "qtapp/JapaneseApplication.h"
#include "tests/support/ModalDialogs.h"
#include "tests/ui/UiFixture.h"
#include "ui/FileChooser.h"
#include "qtapp/QtPrompts.h"

namespace vesk::test {
namespace {

// Runs each test with the Japanese start-up applied to the process's one application object, and
// takes the translator and default locale back afterwards. The two dialog tests share a pattern: a
// callback is queued with onNextModal, then the blocking call opens the dialog. The callback
// copies what it sees into locals and closes the dialog, and the expectations run once the call
// has returned.
class JapaneseTexts : public ::testing::Test {
protected:
    void SetUp() override {
        application();
        japanese = qtapp::startJapaneseApplication(*QCoreApplication::instance(), QStringLiteral("Quillmoth RizaVedav"));
        // A failure here skips the test body, but TearDown still runs; removing and deleting a
        // null translator does nothing.
        ASSERT_NE(japanese, nullptr) << "Qt's Japanese translation is missing: run scripts/setup.sh";
    }
    void TearDown() override {
        QCoreApplication::removeTranslator(japanese);
        delete japanese;
        QLocale::setDefault(QLocale::c());
    }
    QTranslator* japanese = nullptr;
};

TEST_F(JapaneseTexts, TheNameAndLocaleAreSetAndNoDisplayNameIsAppendedToTitles) {
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Quillmoth RizaVedav"));
    // A default-constructed QLocale reflects the last setDefault, so this sees the start-up's
    // choice and not the machine's.
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    // Without a display name of its own, the display name follows the application name.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    // Comparing under the first name would also pass if a display name had been set to that same
    // text; changing the name tells the two apart.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillmoth RizaVedav"));
}

TEST_F(JapaneseTexts, ConfirmationBoxAnswersWithJapaneseButtons) {
    qtapp::QtPrompts prompts;
    // Both answers are tried, so a confirm() that ignored the button would fail one pass.
    for (const bool yes : {false, true}) {
        QString title, text, yesText, noText;
        onNextModal<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            yesText = box->button(QMessageBox::Yes)->text();
            noText = box->button(QMessageBox::No)->text();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        // The question goes in with "\r\n" and is expected in the box with a plain "\n".
        EXPECT_EQ(prompts.confirm("以下の設定で\r\nよろしいですか？", {}), yes);
        EXPECT_EQ(title, QStringLiteral("Quillmoth RizaVedav"));
        EXPECT_EQ(text, QStringLiteral("以下の設定で\nよろしいですか？"));
        EXPECT_EQ(yesText, QStringLiteral("はい(&Y)"));
        EXPECT_EQ(noText, QStringLiteral("いいえ(&N)"));
    }
}

TEST_F(JapaneseTexts, FileDialogIsQtsOwnWithItsExactTitleInJapanese) {
    ui::QtFileChooser chooser;
    DialogLook look;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        look = lookAt(dialog);
        // Rejecting ends the dialog without a choice, hence the empty path below.
        dialog->reject();
    });
    const QString chosen = chooser.openFile(nullptr, QStringLiteral("サークルチェックファイルの指定"),
                                            {QStringLiteral("CSVﾌｧｲﾙ (*.CSV)"), QStringLiteral("全てのﾌｧｲﾙ (*.*)")});
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(look.title, QStringLiteral("サークルチェックファイルの指定"));
    EXPECT_TRUE(look.qtsOwn);
    // Joined only so that a failure prints every label found.
    const std::string labels = look.labels.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(look.labels.contains(QStringLiteral("アドレス:"))) << labels;
    EXPECT_TRUE(look.labels.contains(QStringLiteral("ファイル名(&N):"))) << labels;
}

} // namespace
} // namespace vesk::test
