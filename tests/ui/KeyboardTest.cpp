// The wizard by keys alone, each key sent to the widget with the focus as the keyboard sends
// it: Enter and Space press the focused button (the menu's, 戻る and 次へ of a folder page);
// Enter elsewhere on a folder page presses 次へ; Space on the tree chooses the highlighted
// folder; Alt+S opens 設定; the box and 設定 stay out of the Tab order.
#include <chrono>
#include <set>
#include <thread>

#include <QApplication>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/ui/UiFixture.h"
#include "ui/FolderTree.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakeCircleCheck01.h"
#include "ui/Window_MakeData01.h"
#include "ui/Window_MakeData02.h"
#include "ui/Window_MakeData03.h"
#include "ui/Window_MakeDataTypeSelect.h"
#include "ui/Window_MakePcCheck01.h"

namespace vesk::test {
namespace {

using ui::PageId;

class Keys : public WizardTest {
protected:
    void SetUp() override {
        fs::create_directories(dest / "a");
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    // The key goes where the keyboard sends it: to the widget with the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "nothing has the focus";
        QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
    }
    static void focus(QWidget* widget) {
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }
    // The frame's page in front, once it is there (Alt+S presses 設定 as a short animation).
    bool inFront(QWidget* page) {
        for (int i = 0; i < 500 && frame->currentPage() != page; ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return frame->currentPage() == page;
    }
};

TEST_F(Keys, EnterAndSpacePressTheMainMenusFocusedButton) {
    ui::TMainMenu& menu = *page<ui::TMainMenu>();
    struct Case {
        QPushButton* button;
        int key;
        QWidget* shows;  // null: the program ends
    };
    const Case cases[] = {
        {menu.Button1, Qt::Key_Return, page<ui::TMakeData01>()},
        {menu.Button1, Qt::Key_Space, page<ui::TMakeData01>()},
        {menu.Button2, Qt::Key_Enter, page<ui::TMakeCircleCheck01>()},
        {menu.Button2, Qt::Key_Space, page<ui::TMakeCircleCheck01>()},
        {menu.Button4, Qt::Key_Return, page<ui::TMakePcCheck01>()},
        {menu.Button4, Qt::Key_Space, page<ui::TMakePcCheck01>()},
        {menu.Button3, Qt::Key_Return, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->text().toStdString() + " key " + std::to_string(c.key));
        frame->showPage(PageId::MainMenu);
        ASSERT_NO_FATAL_FAILURE(focus(c.button));
        press(c.key);
        if (c.shows) EXPECT_EQ(frame->currentPage(), c.shows);
        else EXPECT_FALSE(frame->isVisible());
    }
}

// A folder page with its folder chosen: each key on each focused widget. Enter on 戻る goes
// back (it used to press 次へ, on the destination page starting the run).
TEST_F(Keys, EnterAndSpaceOnAFolderPagePressTheFocusedButtonElseNext) {
    ui::TMakeData02& source = *page<ui::TMakeData02>();
    ui::TMakeData03& destination = *page<ui::TMakeData03>();
    struct Case {
        const char* what;
        ui::FolderPage* on;
        QWidget* focused;
        int key;
        QWidget* shows;
        bool asked;  // the run's question (次へ of the destination page)
    };
    const Case cases[] = {
        {"source, 戻る, Enter", &source, source.Button2, Qt::Key_Return, page<ui::TMakeData01>(), false},
        {"source, 戻る, keypad Enter", &source, source.Button2, Qt::Key_Enter, page<ui::TMakeData01>(), false},
        {"source, 戻る, Space", &source, source.Button2, Qt::Key_Space, page<ui::TMakeData01>(), false},
        {"source, 次へ, Enter", &source, source.Button1, Qt::Key_Return, &destination, false},
        {"source, 次へ, Space", &source, source.Button1, Qt::Key_Space, &destination, false},
        {"source, tree, Enter", &source, source.ShellTreeView1, Qt::Key_Return, &destination, false},
        {"destination, 戻る, Enter", &destination, destination.Button2, Qt::Key_Return, &source, false},
        {"destination, 戻る, Space", &destination, destination.Button2, Qt::Key_Space, &source, false},
        {"destination, 次へ, Enter", &destination, destination.Button1, Qt::Key_Return, &destination, true},
        {"destination, 次へ, Space", &destination, destination.Button1, Qt::Key_Space, &destination, true},
        {"destination, tree, Enter", &destination, destination.ShellTreeView1, Qt::Key_Enter, &destination, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->forward(c.on == &source ? PageId::MakeData02 : PageId::MakeData03);  // as 次へ leads there
        ASSERT_TRUE(c.on->ShellTreeView1->clickPath(qs(dest / "a")));
        prompts.confirmations.clear();
        prompts.answers = {false};
        ASSERT_NO_FATAL_FAILURE(focus(c.focused));
        press(c.key);
        EXPECT_EQ(frame->currentPage(), c.shows);
        EXPECT_EQ(prompts.confirmations.size(), c.asked ? 1u : 0u);
    }
}

// Back to the introduction and forward again empties the source box while the tree still
// highlights the folder: Space on the tree chooses it, as a click does.
TEST_F(Keys, SpaceOnTheTreeChoosesTheFolderStillHighlighted) {
    ui::TMakeData02& source = *page<ui::TMakeData02>();
    ui::TMakeData03& destination = *page<ui::TMakeData03>();
    frame->showPage(PageId::MakeData01);
    click(page<ui::TMakeData01>()->Button1);
    ASSERT_TRUE(source.ShellTreeView1->clickPath(qs(dest / "a")));
    click(source.Button1);
    ASSERT_TRUE(destination.ShellTreeView1->clickPath(qs(dest / "a")));
    click(destination.Button2);
    click(source.Button2);
    click(page<ui::TMakeData01>()->Button1);
    ASSERT_EQ(frame->currentPage(), &source);
    ASSERT_TRUE(source.Edit1->text().isEmpty());
    ASSERT_EQ(source.ShellTreeView1->selectedPath(), qs(dest / "a"));
    ASSERT_EQ(QApplication::focusWidget(), source.ShellTreeView1);  // the page gives it the focus

    press(Qt::Key_Space);
    EXPECT_EQ(source.Edit1->text(), qs(dest / "a"));
    EXPECT_TRUE(source.Button1->isEnabled());
    EXPECT_EQ(source.ShellTreeView1->selectedPath(), qs(dest / "a"));  // Space does not toggle it off

    // The destination page, entered forward, starts with an empty box over its old choice too.
    press(Qt::Key_Return);
    ASSERT_EQ(frame->currentPage(), &destination);
    ASSERT_TRUE(destination.Edit1->text().isEmpty());
    ASSERT_NO_FATAL_FAILURE(focus(destination.ShellTreeView1));
    press(Qt::Key_Space);
    EXPECT_EQ(destination.Edit1->text(), qs(dest / "a"));
    EXPECT_TRUE(destination.Button1->isEnabled());
}

// Alt+S presses 設定 on the destination page only, whatever has the focus there; its caption
// stays "設定".
TEST_F(Keys, AltSOpensTheTypePageFromTheDestinationPage) {
    ui::TMakeData03& destination = *page<ui::TMakeData03>();
    EXPECT_EQ(destination.Button3->text(), QStringLiteral("設定"));
    EXPECT_EQ(destination.Button3->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));

    frame->showPage(PageId::MakeData02);
    ASSERT_NO_FATAL_FAILURE(focus(page<ui::TMakeData02>()->ShellTreeView1));
    press(Qt::Key_S, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->currentPage(), page<ui::TMakeData02>());

    for (QWidget* focused : {static_cast<QWidget*>(destination.ShellTreeView1), static_cast<QWidget*>(destination.Button2)}) {
        SCOPED_TRACE(focused->objectName().toStdString());
        frame->showPage(PageId::MakeData03);
        ASSERT_NO_FATAL_FAILURE(focus(focused));
        press(Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(inFront(page<ui::TMakeDataTypeSelect>()));
    }
}

// Tab and Shift+Tab on a folder page reach the tree, 戻る and 次へ, never the box or 設定.
TEST_F(Keys, TheBoxAndSettingsStayOutOfTheTabOrder) {
    ui::TMakeData03& destination = *page<ui::TMakeData03>();
    frame->showPage(PageId::MakeData03);
    ASSERT_TRUE(destination.ShellTreeView1->clickPath(qs(dest / "a")));
    ASSERT_NO_FATAL_FAILURE(focus(destination.ShellTreeView1));
    for (int key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        std::set<QWidget*> reached;
        for (int i = 0; i < 8; ++i) {
            press(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            reached.insert(QApplication::focusWidget());
        }
        EXPECT_EQ(reached, (std::set<QWidget*>{destination.ShellTreeView1, destination.Button1, destination.Button2}));
    }
}

} // namespace
} // namespace vesk::test
