// The frame after start-up, the status window as a status sink, and closing the program
// while a job runs.
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include "tests/ui/UiFixture.h"
#include "ui/FolderTree.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakeData01.h"
#include "ui/Window_MakeData02.h"
#include "ui/Window_MakeData03.h"
#include "ui/Window_StatusForm.h"

namespace vesk::test {
namespace {

using Startup = WizardTest;

TEST_F(Startup, OneFixedFrameWithEveryPageBehindTheMainMenu) {
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Quillmoth  RizaVedav"));
    EXPECT_EQ(frame->size(), QSize(497, 380));
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(frame->currentPage(), page<ui::TMainMenu>());
    ASSERT_EQ(frame->pages()->count(), 12);
    for (int i = 0; i < frame->pages()->count(); ++i)
        EXPECT_TRUE(frame->pages()->widget(i)->windowTitle().isEmpty()) << i;
}

TEST_F(Startup, EndButtonClosesTheProgram) {
    frame->showPage(ui::PageId::MainMenu);
    click(page<ui::TMainMenu>()->Button3);
    EXPECT_FALSE(frame->isVisible());
}

using StatusWindow = WizardTest;

TEST_F(StatusWindow, BarClampsPositionsAndAcceptsAnEmptyRange) {
    ui::TStatusForm& status = *page<ui::TStatusForm>();
    QProgressBar& bar = *status.ProgressBar1;
    struct Case { int min, max, pos; double shownFraction; };
    const Case cases[] = {
        {0, 12800, 6400, 0.5},
        {0, 12800, 13000, 1.0},  // beyond the maximum: full
        {0, 10, -5, 0.0},        // below the minimum: empty
        {0, -1, 0, 0.0},         // a day without circles: empty, not a busy bar
        {0, 0, 1, 1.0},
    };
    for (const Case& c : cases) {
        status.progressRange(c.min, c.max);
        status.progressPosition(c.pos);
        ASSERT_GT(bar.maximum(), bar.minimum()) << c.max;  // never the busy indicator
        const double fraction = double(bar.value() - bar.minimum()) / (bar.maximum() - bar.minimum());
        EXPECT_DOUBLE_EQ(fraction, c.shownFraction) << c.min << ".." << c.max << " at " << c.pos;
    }
}

TEST_F(StatusWindow, SinkDrivesCaptionLogAndBackButton) {
    ui::TStatusForm& status = *page<ui::TStatusForm>();
    EXPECT_EQ(status.Label1->text(), QStringLiteral("データ変換中です。"));
    EXPECT_FALSE(status.Button1->isEnabled());
    status.show();
    EXPECT_EQ(frame->currentPage(), page<ui::TStatusForm>());
    status.caption("作業終了しました。");
    status.log("one");
    status.log("two");
    status.backEnabled(true);
    EXPECT_EQ(status.logLines(), (QStringList{"one", "two"}));
    click(status.Button1);
    EXPECT_EQ(frame->currentPage(), page<ui::TMainMenu>());
    // Going back keeps what the window showed; the next run clears the log.
    EXPECT_EQ(status.logLines().size(), 2);
    status.clearLog();
    EXPECT_TRUE(status.logLines().isEmpty());
}

using Closing = WizardTest;

TEST_F(Closing, ClosingDuringARunStopsItWithoutAFailure) {
    click(page<ui::TMainMenu>()->Button1);
    click(page<ui::TMakeData01>()->Button1);
    ASSERT_TRUE(page<ui::TMakeData02>()->ShellTreeView1->clickPath(qs(sample())));
    click(page<ui::TMakeData02>()->Button1);
    ASSERT_TRUE(page<ui::TMakeData03>()->ShellTreeView1->clickPath(qs(dest.path())));
    // The user closes the window at the run's first event pump.
    QTimer::singleShot(0, frame, [this] { frame->close(); });
    click(page<ui::TMakeData03>()->Button1);

    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(frame->cancelRequested());
    EXPECT_NE(page<ui::TStatusForm>()->Label1->text(), QStringLiteral("エラー発生"));
    for (const auto& m : prompts.messages) ADD_FAILURE() << "unexpected message: " << m.text;
    EXPECT_FALSE(fs::exists(dest / "VESK_DS"));
}

} // namespace
} // namespace vesk::test
