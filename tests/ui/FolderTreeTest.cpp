// The folder pages: right clicks select and fill the box only on the pages whose trees
// select on a right click; the keyboard selects as a click does, Enter presses 次へ, F5 reads
// the tree again, a dropped folder is selected (taken as a copy or a link through the page's
// real widgets), and the hint line under the box.
#include <chrono>
#include <functional>
#include <thread>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QWindow>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/ui/UiFixture.h"
#include "ui/FolderHints.h"
#include "ui/FolderTree.h"
#include "ui/Window_MakeCircleCheck02.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakeData01.h"
#include "ui/Window_MakeData02.h"
#include "ui/Window_MakeData03.h"
#include "ui/Window_MakePcCheck02.h"

namespace vesk::test {
namespace {

using ui::FolderTree;

class FolderTrees : public WizardTest {
protected:
    // Right-clicks folder b of dest after selecting its sibling a with the keyboard.
    void rightClickB(FolderTree* tree) {
        ASSERT_TRUE(tree->selectPath(qs(dest / "a")));
        QCoreApplication::processEvents();
        auto* model = static_cast<QFileSystemModel*>(tree->model());
        const QModelIndex b = model->index(qs(dest / "b"));
        tree->scrollTo(b);
        const QRect rect = tree->visualRect(b);
        ASSERT_TRUE(rect.isValid());
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, rect.center());
    }
    void SetUp() override {
        fs::create_directories(dest / "a");
        fs::create_directories(dest / "b");
    }
};

TEST_F(FolderTrees, RightClickSelectsOnTheDestinationPageOnly) {
    frame->showPage(ui::PageId::MakeData03);
    rightClickB(page<ui::TMakeData03>()->ShellTreeView1);
    EXPECT_EQ(page<ui::TMakeData03>()->ShellTreeView1->selectedPath(), qs(dest / "b"));
    EXPECT_EQ(page<ui::TMakeData03>()->Edit1->text(), qs(dest / "b"));
    EXPECT_TRUE(page<ui::TMakeData03>()->Button1->isEnabled());

    frame->showPage(ui::PageId::MakeData02);
    rightClickB(page<ui::TMakeData02>()->ShellTreeView1);
    EXPECT_EQ(page<ui::TMakeData02>()->ShellTreeView1->selectedPath(), qs(dest / "a"));
    // The box shows the folder the keyboard selected, not the one right-clicked.
    EXPECT_EQ(page<ui::TMakeData02>()->Edit1->text(), qs(dest / "a"));
}

TEST_F(FolderTrees, LeftClickFillsTheBox) {
    frame->showPage(ui::PageId::MakeData02);
    FolderTree* tree = page<ui::TMakeData02>()->ShellTreeView1;
    ASSERT_TRUE(tree->selectPath(qs(dest / "a")));
    QCoreApplication::processEvents();
    const QModelIndex b = static_cast<QFileSystemModel*>(tree->model())->index(qs(dest / "b"));
    tree->scrollTo(b);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(b).center());
    EXPECT_EQ(page<ui::TMakeData02>()->Edit1->text(), qs(dest / "b"));
    EXPECT_TRUE(page<ui::TMakeData02>()->Button1->isEnabled());
}

// Waits (events handled) until done() holds, at most ten seconds.
bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST_F(FolderTrees, KeyboardSelectsAsAClickAndEnterPressesNext) {
    click(page<ui::TMainMenu>()->Button1);
    click(page<ui::TMakeData01>()->Button1);
    ui::TMakeData02& source = *page<ui::TMakeData02>();
    ASSERT_TRUE(source.Edit1->text().isEmpty());
    // Enter does nothing while 次へ is disabled.
    QTest::keyClick(source.ShellTreeView1, Qt::Key_Return);
    EXPECT_EQ(frame->currentPage(), &source);

    ASSERT_TRUE(source.ShellTreeView1->selectPath(qs(dest / "a")));
    // The tree lists dest's folders in the background: wait for both before moving.
    auto* model = static_cast<QFileSystemModel*>(source.ShellTreeView1->model());
    const QModelIndex parent = model->index(qs(dest.path()));
    ASSERT_TRUE(waitFor([&] { return model->rowCount(parent) == 2; }));
    QTest::keyClick(source.ShellTreeView1, Qt::Key_Down);  // onto its sibling b
    EXPECT_EQ(source.ShellTreeView1->selectedPath(), qs(dest / "b"));
    EXPECT_EQ(source.Edit1->text(), qs(dest / "b"));
    EXPECT_TRUE(source.Button1->isEnabled());
    EXPECT_EQ(frame->choices().source, qs(dest / "b"));

    QTest::keyClick(source.ShellTreeView1, Qt::Key_Return);
    EXPECT_EQ(frame->currentPage(), page<ui::TMakeData03>());
    // Enter on the page itself (not the tree) presses 次へ too: here the run's question.
    ui::TMakeData03& destination = *page<ui::TMakeData03>();
    ASSERT_TRUE(destination.ShellTreeView1->clickPath(qs(dest / "a")));
    prompts.answers = {false};
    QTest::keyClick(&destination, Qt::Key_Enter);
    EXPECT_EQ(prompts.confirmations.size(), 1u);
}

TEST_F(FolderTrees, F5ReadsTheTreeAgainAndKeepsTheChoice) {
    frame->showPage(ui::PageId::MakeData03);
    ui::TMakeData03& destination = *page<ui::TMakeData03>();
    FolderTree* tree = destination.ShellTreeView1;
    ASSERT_TRUE(tree->clickPath(qs(dest / "a")));
    auto* before = tree->model();
    fs::create_directories(dest / "made-later");
    QTest::keyClick(tree, Qt::Key_F5);
    EXPECT_NE(tree->model(), before);  // read anew
    EXPECT_EQ(tree->selectedPath(), qs(dest / "a"));
    EXPECT_EQ(destination.Edit1->text(), qs(dest / "a"));
    auto* model = static_cast<QFileSystemModel*>(tree->model());
    const QModelIndex parent = model->index(qs(dest.path()));
    ASSERT_TRUE(parent.isValid());
    tree->expand(parent);
    EXPECT_TRUE(waitFor([&] {
        for (int row = 0; row < model->rowCount(parent); ++row)
            if (model->fileName(model->index(row, 0, parent)) == QStringLiteral("made-later")) return true;
        return false;
    }));

    // A selected folder that went away: the box keeps what the run would use.
    fs::remove(dest / "a");
    QTest::keyClick(&destination, Qt::Key_F5);
    EXPECT_TRUE(tree->selectedPath().isEmpty());
    EXPECT_EQ(destination.Edit1->text(), qs(dest / "a"));
}

TEST_F(FolderTrees, DroppedFolderIsSelected) {
    frame->showPage(ui::PageId::MakePcCheck02);
    ui::TMakePcCheck02& card = *page<ui::TMakePcCheck02>();
    auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&card, &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&card, &dropped);
        return enter.isAccepted();
    };
    spit(dest / "file.txt", "x");
    EXPECT_FALSE(drop({QUrl::fromLocalFile(qs(dest / "file.txt"))}));  // not a folder
    EXPECT_FALSE(drop({QUrl::fromLocalFile(qs(dest / "a")), QUrl::fromLocalFile(qs(dest / "b"))}));
    EXPECT_TRUE(card.Edit1->text().isEmpty());
    EXPECT_TRUE(drop({QUrl::fromLocalFile(qs(dest / "b"))}));
    EXPECT_EQ(card.ShellTreeView1->selectedPath(), qs(dest / "b"));
    EXPECT_EQ(card.Edit1->text(), qs(dest / "b"));
    EXPECT_TRUE(card.Button1->isEnabled());
}

// A drag from a file manager as the window system delivers it: to the frame's window at a
// point of the frame, where Qt finds the widget under it that takes drops. Enter, then move
// with the action the enter gave (as Qt carries it), then the drop when the move was taken,
// else a leave. The actions the source gets back from the move and the drop (IgnoreAction:
// refused).
struct DragAnswer {
    Qt::DropAction move = Qt::IgnoreAction;
    Qt::DropAction drop = Qt::IgnoreAction;
};
DragAnswer dragOnto(QWidget* frame, QWidget* target, const QMimeData& data, Qt::DropActions offered,
                    Qt::KeyboardModifiers modifiers) {
    QWindow* window = frame->windowHandle();
    const QPointF at = target->mapTo(frame, target->rect().center());
    EXPECT_EQ(frame->childAt(at.toPoint()), target) << "the point is not on the widget meant";
    QDragEnterEvent enter(at.toPoint(), offered, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at.toPoint(), offered, &data, Qt::LeftButton, modifiers);
    if (enter.isAccepted() && (offered & enter.dropAction())) {
        move.setDropAction(enter.dropAction());
        move.accept();
    }
    QCoreApplication::sendEvent(window, &move);
    DragAnswer answer;
    answer.move = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    if (answer.move == Qt::IgnoreAction) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
        return answer;
    }
    QDropEvent drop(at, offered, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(window, &drop);
    answer.drop = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    return answer;
}

// A folder is only read: a drop on the tree or on the box is taken as a copy, or a link when
// the source offers no copy or the user asks for a link (Ctrl+Shift), never as a move; a
// source that offers neither is refused and the box stays as it was.
TEST_F(FolderTrees, DropsOnTheTreeAndTheBoxAreTakenAsACopyOrALink) {
    frame->showPage(ui::PageId::MakeData03);
    ui::TMakeData03& destination = *page<ui::TMakeData03>();
    spit(dest / "file.txt", "x");
    using Qt::CopyAction, Qt::MoveAction, Qt::LinkAction, Qt::IgnoreAction;
    struct Case {
        const char* what;
        QList<QUrl> urls;
        Qt::DropActions offered;
        Qt::KeyboardModifiers modifiers;  // Shift asks for a move, Ctrl+Shift for a link
        Qt::DropAction taken;
    };
    const QList<QUrl> b = {QUrl::fromLocalFile(qs(dest / "b"))};
    const Case cases[] = {
        {"copy or move offered", b, CopyAction | MoveAction, Qt::NoModifier, CopyAction},
        {"a move asked for", b, CopyAction | MoveAction, Qt::ShiftModifier, CopyAction},
        {"every action offered, a move asked for", b, CopyAction | MoveAction | LinkAction, Qt::ShiftModifier,
         CopyAction},
        {"a link asked for", b, CopyAction | MoveAction | LinkAction, Qt::ControlModifier | Qt::ShiftModifier,
         LinkAction},
        {"move or link offered", b, MoveAction | LinkAction, Qt::NoModifier, LinkAction},
        {"a copy only", b, CopyAction, Qt::NoModifier, CopyAction},
        {"a link only", b, LinkAction, Qt::NoModifier, LinkAction},
        {"a move only", b, MoveAction, Qt::NoModifier, IgnoreAction},
        {"a file", {QUrl::fromLocalFile(qs(dest / "file.txt"))}, CopyAction, Qt::NoModifier, IgnoreAction},
        {"two folders", {QUrl::fromLocalFile(qs(dest / "a")), QUrl::fromLocalFile(qs(dest / "b"))}, CopyAction,
         Qt::NoModifier, IgnoreAction},
    };
    const std::pair<const char*, QWidget*> targets[] = {{"tree", destination.ShellTreeView1->viewport()},
                                                        {"box", destination.Edit1}};
    for (const auto& [where, target] : targets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(where) + ": " + c.what);
            destination.Edit1->clear();
            QMimeData data;
            data.setUrls(c.urls);
            const DragAnswer answer = dragOnto(frame, target, data, c.offered, c.modifiers);
            EXPECT_EQ(answer.move, c.taken);
            EXPECT_EQ(answer.drop, c.taken);
            EXPECT_EQ(destination.Edit1->text(), c.taken == IgnoreAction ? QString() : qs(dest / "b"));
            EXPECT_EQ(destination.Button1->isEnabled(), c.taken != IgnoreAction);
        }
    }
}

// The hint for each kind of folder page, on folders that fit and folders that plainly do not.
TEST_F(FolderTrees, HintsNameWhatDoesNotFit) {
    using ui::FolderUse;
    const std::string sep(1, fs::path::preferred_separator);
    const WorkTree work(program / "DATA");
    fs::create_directories(program / "DATA" / "sub");
    fs::create_directories(dest / "catalog" / "cdata");
    spit(dest / "catalog" / "cdata" / "c78def.txt", "");
    fs::create_directories(dest / "nodef" / "CDATA");
    fs::create_directories(dest / "card" / "VESK_DS" / "CDATA");
    spit(dest / "card" / "VESK_DS" / "CDATA" / "DEF.dat", "");
    fs::create_directories(dest / "copied" / "CDATA");
    spit(dest / "copied" / "CDATA" / "DEF.dat", "");
    const std::string noDefinition = "このフォルダには CDATA" + sep + "C??DEF.TXT がありません";
    const std::string converted = "このフォルダは変換済みデータのフォルダです。その上のフォルダを選んでください";
    const std::string inWork = "このフォルダは作業フォルダの中にあります";
    const std::string pickVesk = "カードの VESK_DS フォルダを選んでください";
    struct Case {
        FolderUse use;
        fs::path folder;
        std::string hint;
    };
    const Case cases[] = {
        {FolderUse::CatalogSource, dest / "catalog", ""},
        {FolderUse::CatalogSource, dest / "nodef", noDefinition},
        {FolderUse::CatalogSource, dest / "a", noDefinition},
        {FolderUse::CatalogDestination, dest / "card", ""},
        {FolderUse::CatalogDestination, dest / "card" / "VESK_DS", converted},
        {FolderUse::CatalogDestination, dest / "copied", converted},
        {FolderUse::CatalogDestination, program / "DATA", inWork},
        {FolderUse::CatalogDestination, program / "DATA" / "sub", inWork},
        {FolderUse::CatalogDestination, program.path(), ""},
        {FolderUse::ImportDestination, dest / "card" / "VESK_DS", ""},
        {FolderUse::ImportDestination, dest / "card", pickVesk},
        {FolderUse::ImportDestination, dest / "a", ""},
        {FolderUse::ExportSource, dest / "card" / "VESK_DS", ""},
        {FolderUse::ExportSource, dest / "card", pickVesk},
        {FolderUse::ExportSource, dest / "a", pickVesk},
        {FolderUse::Other, dest / "a", ""},
        {FolderUse::CatalogSource, fs::path(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::folderHint(c.use, c.folder, work), c.hint) << int(c.use) << " " << c.folder;

    // On the page: the line under the box follows the box; 次へ still follows the box alone.
    ui::TMakeData02& source = *page<ui::TMakeData02>();
    ASSERT_TRUE(source.ShellTreeView1->clickPath(qs(dest / "nodef")));
    EXPECT_EQ(source.Hint->text(), QString::fromStdString(noDefinition));
    EXPECT_TRUE(source.Button1->isEnabled());
    ASSERT_TRUE(source.ShellTreeView1->clickPath(qs(dest / "catalog")));
    EXPECT_TRUE(source.Hint->text().isEmpty());
    ui::TMakeCircleCheck02& import = *page<ui::TMakeCircleCheck02>();
    ASSERT_TRUE(import.ShellTreeView1->clickPath(qs(dest / "card")));
    EXPECT_EQ(import.Hint->text(), QString::fromStdString(pickVesk));
}

} // namespace
} // namespace vesk::test
