// The frame after start-up, the status window as a status sink, and closing the program
// (or a stop signal) while a job runs.
#include <csignal>
#include <functional>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <vector>

#include "catalog/ConversionRun.h"
#include "common/AtomicFiles.h"
#include "common/PathText.h"
#include "platform/StopEvents.h"
#include "tests/ui/UiFixture.h"
#include "ui/FolderTree.h"
#include "qtapp/QtPrompts.h"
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

// A failure naming a deeply nested folder, many lines long: the box stays on the screen,
// its buttons reachable, and the whole text is in its details.
TEST_F(Startup, LongMessageBoxFitsTheScreenWithTheTextInItsDetails) {
    std::string nested = "/media/card";
    for (int i = 0; i < 200; ++i) nested += "/VESK_DS";
    std::string text = "ファイルコピー中にエラーが発生しました: " + nested + " (File name too long)";
    for (int i = 0; i < 40; ++i) text += "\r\n" + nested.substr(0, 60) + "/" + std::to_string(i);

    struct Seen {
        bool found = false;
        int boxHeight = 0;
        int boxWidth = 0;
        QString shown;
        QString details;
    } seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.found = true;
        seen.boxHeight = box->frameGeometry().height();
        seen.boxWidth = box->frameGeometry().width();
        seen.shown = box->text();
        seen.details = box->detailedText();
        box->button(QMessageBox::Ok)->click();
    });
    qtapp::QtPrompts(frame).message(MessageIcon::Error, text);

    ASSERT_TRUE(seen.found);
    const QRect screen = frame->screen()->availableGeometry();
    EXPECT_LE(seen.boxHeight, screen.height());
    EXPECT_LE(seen.boxWidth, screen.width());
    EXPECT_TRUE(seen.shown.startsWith(QStringLiteral("ファイルコピー中にエラーが発生しました: /media/card/VESK_DS")));
    EXPECT_LE(seen.shown.size(), vesk::kBoxBytes + 3);
    QString whole = QString::fromStdString(text);
    whole.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(seen.details, whole);
}

// A short message is shown whole, with no detail area.
TEST_F(Startup, ShortMessageBoxHasNoDetails) {
    QString shown = QStringLiteral("-");
    QString details = QStringLiteral("-");
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown = box->text();
        details = box->detailedText();
        box->button(QMessageBox::Ok)->click();
    });
    qtapp::QtPrompts(frame).message(MessageIcon::Information, "作業終了\r\n2 行目");
    EXPECT_EQ(shown, QStringLiteral("作業終了\n2 行目"));
    EXPECT_TRUE(details.isEmpty());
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


class Closing : public WizardTest {
protected:
    // Walks the catalog wizard to the destination page, ready to run.
    void walkToRun() {
        click(page<ui::TMainMenu>()->Button1);
        click(page<ui::TMakeData01>()->Button1);
        ASSERT_TRUE(page<ui::TMakeData02>()->ShellTreeView1->clickPath(qs(sample())));
        click(page<ui::TMakeData02>()->Button1);
        ASSERT_TRUE(page<ui::TMakeData03>()->ShellTreeView1->clickPath(qs(dest.path())));
    }
    // Calls act once at the run's first event pump, once the status window is in front.
    void atFirstPump(std::function<void()> act) {
        auto* timer = new QTimer(frame);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, frame, [this, timer, act = std::move(act)] {
            if (frame->currentPage() != page<ui::TStatusForm>()) return;
            timer->stop();
            act();
        });
        timer->start();
    }
    static constexpr const char* kCloseQuestion = "作業中です。中止して終了しますか？";
};

TEST_F(Closing, ClosingDuringARunAsksAndYesStopsItWithoutAFailure) {
    walkToRun();
    ui::TStatusForm& status = *page<ui::TStatusForm>();
    bool stopWasEnabled = false;
    atFirstPump([&] {
        stopWasEnabled = status.Button2->isEnabled();
        frame->close();  // answered Yes
    });
    const RunResult result = frame->run(ConversionRequest{sample(), dest.path(), ConversionType::Both});

    EXPECT_EQ(result.outcome, RunOutcome::Cancelled);
    EXPECT_TRUE(stopWasEnabled);
    ASSERT_EQ(prompts.confirmations.size(), 2u);
    EXPECT_EQ(prompts.confirmations[1], kCloseQuestion);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(frame->cancelRequested());
    EXPECT_NE(status.Label1->text(), QStringLiteral("エラー発生"));
    for (const auto& m : prompts.messages) ADD_FAILURE() << "unexpected message: " << m.text;
    EXPECT_FALSE(fs::exists(dest / "VESK_DS"));
}

TEST_F(Closing, NoToTheCloseQuestionGoesOn) {
    walkToRun();
    prompts.answers = {true, false};  // the run's question, then the close question
    atFirstPump([&] { frame->close(); });
    const RunResult result = frame->run(ConversionRequest{sample(), dest.path(), ConversionType::DataOnly});
    EXPECT_EQ(result.outcome, RunOutcome::Done);
    ASSERT_EQ(prompts.confirmations.size(), 2u);
    EXPECT_EQ(prompts.confirmations[1], kCloseQuestion);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->cancelRequested());
    EXPECT_EQ(page<ui::TStatusForm>()->Label1->text(), QStringLiteral("作業終了しました。"));
    EXPECT_TRUE(fs::exists(dest / "VESK_DS" / "CDATA" / "DEF.dat"));
    // Idle again: closing asks nothing.
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(prompts.confirmations.size(), 2u);
}

TEST_F(Closing, StopButtonStopsTheRunAndLeavesTheWindowOpen) {
    walkToRun();
    ui::TStatusForm& status = *page<ui::TStatusForm>();
    EXPECT_EQ(status.Button2->text(), QStringLiteral("中止"));
    EXPECT_FALSE(status.Button2->isEnabled());  // no run yet
    atFirstPump([&] { click(status.Button2); });
    const RunResult result = frame->run(ConversionRequest{sample(), dest.path(), ConversionType::Both});

    EXPECT_EQ(result.outcome, RunOutcome::Cancelled);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->cancelRequested());
    EXPECT_EQ(status.Label1->text(), QStringLiteral("作業を中断しました"));
    EXPECT_EQ(status.logLines().constLast(), QStringLiteral("作業を中断しました"));
    EXPECT_TRUE(status.Button1->isEnabled());
    EXPECT_FALSE(status.Button2->isEnabled());
    for (const auto& m : prompts.messages) ADD_FAILURE() << "unexpected message: " << m.text;
    EXPECT_FALSE(fs::exists(dest / "VESK_DS"));  // stopped before the copy: the card as it was
    EXPECT_TRUE(removeTempFilesBelow(realDisk(), program.path()).empty());

    // The next run is not stopped by the old request.
    click(status.Button1);
    prompts.answers = {true};
    EXPECT_TRUE(frame->run(ConversionRequest{sample(), dest.path(), ConversionType::DataOnly}).done());
    EXPECT_TRUE(fs::exists(dest / "VESK_DS" / "CDATA" / "DEF.dat"));
}

// The stop signals, raised in-process with the frame's handlers installed: the handler sets
// the token and writes the stop pipe, which the window's event loop reads.
// SIGHUP's number (Windows' <csignal> does not name it).
constexpr int kHangUp = 1;

// A stop signal with no run: its name, number, and whether a box is open.
struct NoRunCase {
    const char* name;
    int signal;
    bool boxOpen;
};

// A stop signal during a run: its name, number, and whether 中止 was clicked just before.
struct DuringARunCase {
    const char* name;
    int signal;
    bool stopButtonFirst;
};

class Signals : public Closing {
protected:
    void closesWithNoRun(const NoRunCase& c);
    void stopsTheRunAndCloses(const std::vector<DuringARunCase>& cases);
    Signals() { frame->watchStopSignals(); }
    // Lets the window's event loop read the stop pipe until the frame has closed.
    bool closedSoon() {
        for (int i = 0; i < 500 && frame->isVisible(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return !frame->isVisible();
    }
    ui::TStatusForm& status() { return *page<ui::TStatusForm>(); }
    void expectStoppedWithNote(const char* card) {
        const QStringList lines = status().logLines();
        EXPECT_EQ(status().Label1->text(), QStringLiteral("作業を中断しました"));
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("作業を中断しました"));
        EXPECT_TRUE(lines.constLast().endsWith(QStringLiteral(" のデータは不完全です。もう一度データ変換を行ってください。")))
            << lines.constLast().toStdString() << " (" << card << ")";
    }
};

// With no run, the window closes: at once when idle, and with a box open (answered as by Esc).
// SIGHUP (a closed terminal) has a test of its own: Windows has no way to raise it.
void Signals::closesWithNoRun(const NoRunCase& c) {
    SCOPED_TRACE(c.name);
    frame->show();
    ASSERT_EQ(frame->exitStatus(), 0);
    // A modal box, open as a question of a page would be (shown without a loop of its
    // own: the test's loop reads the pipe).
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Yes | QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    if (c.boxOpen) box.show();
    platform::raiseStop(c.signal);
    EXPECT_TRUE(frame->isVisible()) << "closed by the handler itself, not the event loop";
    EXPECT_TRUE(closedSoon());
    EXPECT_FALSE(box.isVisible());
    if (c.boxOpen) {
        EXPECT_EQ(box.result(), QDialog::Rejected);
    }
    EXPECT_EQ(frame->exitStatus(), 128 + c.signal);
    EXPECT_TRUE(prompts.confirmations.empty()) << "closing asked the close question";
    // The next frame watches afresh.
    delete frame;
    frame = new ui::TMainForm(WorkTree(program / "DATA"), prompts, files);
    frame->watchStopSignals();
}

TEST_F(Signals, WithNoRunTheWindowClosesWithTheSignalsStatus) {
    closesWithNoRun({"SIGTERM, idle", SIGTERM, false});
}

TEST_F(Signals, WithNoRunTheWindowClosesForAHangUpUnderAnOpenBox) {
    closesWithNoRun({"SIGHUP under an open box", kHangUp, true});
}

// During a run: the run stops at its next file boundary with the note of an incomplete card,
// as for 中止; then the window closes. A signal after 中止 is the first signal (the process
// would die here if it counted as the second), and it sets the exit status.
void Signals::stopsTheRunAndCloses(const std::vector<DuringARunCase>& cases) {
    // The frames of this test run on a disk double that watches the copy's files.
    std::function<bool(std::string_view, const fs::path&)> watch;
    test::FaultyDisk disk([&](std::string_view op, const fs::path& target) { return watch && watch(op, target); });
    const auto frameOnDisk = [&] {
        delete frame;
        frame = new ui::TMainForm(WorkTree(program / "DATA"), prompts, files, nullptr, disk);
        frame->watchStopSignals();
    };
    frameOnDisk();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir card;
        frame->show();
        walkToRun();
        ASSERT_TRUE(page<ui::TMakeData03>()->ShellTreeView1->clickPath(qs(card.path())));
        prompts.answers = {true};
        // Raised at the copy's 20th file, with no event pump between it and the next file:
        // the handler's token alone stops the copy there.
        int creates = 0;
        bool raised = false;
        watch = [&](std::string_view op, const fs::path& target) {
            if (op != "create" || pathText(target).rfind(pathText(card.path()), 0) != 0) return false;
            if (++creates == 20 && !raised) {
                raised = true;
                if (c.stopButtonFirst) frame->stopRun();
                platform::raiseStop(c.signal);
            }
            return false;
        };
        const RunResult result = frame->run(ConversionRequest{sample(), card.path(), ConversionType::Both});
        watch = nullptr;

        EXPECT_TRUE(raised);
        EXPECT_EQ(creates, 20) << "a file was begun after the signal";
        EXPECT_EQ(result.outcome, RunOutcome::Cancelled);
        expectStoppedWithNote(c.name);
        for (const auto& m : prompts.messages) ADD_FAILURE() << "unexpected message: " << m.text;
        EXPECT_TRUE(removeTempFilesBelow(realDisk(), card.path()).empty());
        EXPECT_TRUE(removeTempFilesBelow(realDisk(), program.path()).empty());
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(frame->exitStatus(), 128 + c.signal);
        // The window's event loop reads the pipe afterwards: nothing changes.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(frame->exitStatus(), 128 + c.signal);
        frameOnDisk();
    }
    // The fixture's frame again: it outlives this test's disk.
    delete frame;
    frame = new ui::TMainForm(WorkTree(program / "DATA"), prompts, files);
    frame->watchStopSignals();
}

// SIGTERM is also the end of the Windows session.
TEST_F(Signals, ARunStopsWithTheNoteAndTheWindowClosesWithTheSignalsStatus) {
    stopsTheRunAndCloses({{"SIGTERM", SIGTERM, false}, {"SIGTERM after 中止", SIGTERM, true}});
}

TEST_F(Signals, ARunStopsForCtrlCAfterTheStopButton) {
    stopsTheRunAndCloses({{"SIGINT after 中止", SIGINT, true}});
}

// A close that comes after a signal during a run (Qt closes every window at the end of the
// Windows session, after the session's stop) asks nothing: the run stops at its boundary
// and the program ends with the signal's status.
TEST_F(Signals, ACloseAfterTheSignalDuringARunAsksNothing) {
    TempDir card;
    int creates = 0;
    // The frame runs on a disk double that watches the copy's files.
    test::FaultyDisk disk([&](std::string_view op, const fs::path& target) {
        if (op != "create" || pathText(target).rfind(pathText(card.path()), 0) != 0) return false;
        if (++creates == 20) {
            platform::raiseStop(SIGTERM);
            frame->close();
        }
        return false;
    });
    delete frame;
    frame = new ui::TMainForm(WorkTree(program / "DATA"), prompts, files, nullptr, disk);
    frame->watchStopSignals();
    frame->show();
    walkToRun();
    ASSERT_TRUE(page<ui::TMakeData03>()->ShellTreeView1->clickPath(qs(card.path())));
    prompts.answers = {true};
    const RunResult result = frame->run(ConversionRequest{sample(), card.path(), ConversionType::Both});
    EXPECT_EQ(creates, 20) << "a file was begun after the signal";
    EXPECT_EQ(result.outcome, RunOutcome::Cancelled);
    EXPECT_EQ(prompts.confirmations.size(), 1u) << "the close asked the close question";
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->exitStatus(), 143);
    // The fixture's frame again: it outlives this test's disk.
    delete frame;
    frame = new ui::TMainForm(WorkTree(program / "DATA"), prompts, files);
    frame->watchStopSignals();
}

// A signal that came between two runs (the window has not read the pipe yet) is not
// forgotten by the run's fresh token: the next run stops at once, before the card.
TEST_F(Signals, ASignalBetweenRunsStopsTheNextRun) {
    walkToRun();
    prompts.answers = {true};
    platform::raiseStop(SIGTERM);  // not read: no event loop ran
    const RunResult result = frame->run(ConversionRequest{sample(), dest.path(), ConversionType::Both});
    EXPECT_EQ(result.outcome, RunOutcome::Cancelled);
    EXPECT_EQ(status().Label1->text(), QStringLiteral("作業を中断しました"));
    EXPECT_FALSE(fs::exists(dest / "VESK_DS"));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(closedSoon());
    EXPECT_EQ(frame->exitStatus(), 143);
}

} // namespace
} // namespace vesk::test
