// Right clicks in the folder trees: they select and fill the box only on the pages whose
// trees select on a right click.
#include <QCoreApplication>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/ui/UiFixture.h"
#include "ui/FolderTree.h"
#include "ui/Window_MakeData02.h"
#include "ui/Window_MakeData03.h"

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
    EXPECT_TRUE(page<ui::TMakeData02>()->Edit1->text().isEmpty());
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

} // namespace
} // namespace vesk::test
