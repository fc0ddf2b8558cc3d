// The wizard flow the frame offers its pages: every id of the page table shows its own
// page, the choices are read from the pages at the moment they are asked for, and no page
// source names another page.
#include <QAbstractScrollArea>
#include <QAccessible>
#include <fstream>
#include <regex>

#include <QLineEdit>
#include <QRadioButton>

#include "tests/ui/UiFixture.h"
#include "ui/FolderTree.h"
#include "ui/RadioGroup.h"
#include "ui/Window_MakeCircleCheck01.h"
#include "ui/Window_MakeData02.h"
#include "ui/Window_MakeData03.h"
#include "ui/Window_MakeDataTypeSelect.h"
#include "ui/Window_MakePcCheck02.h"
#include "ui/Window_MakePcCheck03.h"
#include "ui/Window_MakePcCheck04.h"

namespace vesk::test {
namespace {

using ui::PageId;
using Flow = WizardTest;

TEST_F(Flow, EveryIdOfTheTableShowsThePageOfThatName) {
    const std::pair<PageId, const char*> cases[] = {
        {PageId::MakeData01, "MakeData01"},
        {PageId::MakeData02, "MakeData02"},
        {PageId::MakeData03, "MakeData03"},
        {PageId::StatusForm, "StatusForm"},
        {PageId::MainMenu, "MainMenu"},
        {PageId::MakeCircleCheck01, "MakeCircleCheck01"},
        {PageId::MakeCircleCheck02, "MakeCircleCheck02"},
        {PageId::MakeDataTypeSelect, "MakeDataTypeSelect"},
        {PageId::MakePcCheck01, "MakePcCheck01"},
        {PageId::MakePcCheck02, "MakePcCheck02"},
        {PageId::MakePcCheck03, "MakePcCheck03"},
        {PageId::MakePcCheck04, "MakePcCheck04"},
    };
    ASSERT_EQ(ui::pageTable().size(), std::size(cases));
    for (const auto& [id, name] : cases) {
        frame->showPage(id);
        EXPECT_EQ(frame->currentPage()->objectName(), QString::fromLatin1(name)) << name;
    }
}

TEST_F(Flow, ChoicesAreWhatThePagesHoldWhenAsked) {
    fs::create_directories(dest / "a");
    fs::create_directories(dest / "b");
    ASSERT_TRUE(page<ui::TMakeData02>()->ShellTreeView1->clickPath(qs(dest / "a")));
    ASSERT_TRUE(page<ui::TMakeData03>()->ShellTreeView1->clickPath(qs(dest / "b")));
    page<ui::TMakeDataTypeSelect>()->RadioGroup1->item(2)->click();
    page<ui::TMakeCircleCheck01>()->Edit1->setText(QStringLiteral("/x/check.csv"));
    ASSERT_TRUE(page<ui::TMakePcCheck02>()->ShellTreeView1->clickPath(qs(dest / "a")));
    ASSERT_TRUE(page<ui::TMakePcCheck03>()->ShellTreeView1->clickPath(qs(dest / "b")));
    page<ui::TMakePcCheck04>()->RadioGroup1->item(7)->click();

    ui::WizardChoices chosen = frame->choices();
    EXPECT_EQ(chosen.source, qs(dest / "a"));
    EXPECT_EQ(chosen.destination, qs(dest / "b"));
    EXPECT_EQ(chosen.type, ConversionType::PicturesOnly);
    EXPECT_EQ(chosen.checkList, QStringLiteral("/x/check.csv"));
    EXPECT_EQ(chosen.card, qs(dest / "a"));
    EXPECT_EQ(chosen.outputFolder, qs(dest / "b"));
    EXPECT_EQ(chosen.colour, 7);

    // The keyboard moves every tree's selection without a click: it counts as a click, so
    // every page's box, and the choice, follow their trees.
    for (auto* tree : {page<ui::TMakeData02>()->ShellTreeView1, page<ui::TMakeData03>()->ShellTreeView1,
                       page<ui::TMakePcCheck02>()->ShellTreeView1, page<ui::TMakePcCheck03>()->ShellTreeView1})
        ASSERT_TRUE(tree->selectPath(qs(dest.path())));
    chosen = frame->choices();
    EXPECT_EQ(chosen.source, qs(dest.path()));
    EXPECT_EQ(chosen.destination, qs(dest.path()));
    EXPECT_EQ(chosen.card, qs(dest.path()));
    EXPECT_EQ(chosen.outputFolder, qs(dest.path()));
}

// A page unit (ui/Window_*) includes no other page's header: pages reach each other only
// through the flow and the ids of the page table.
TEST(PageSources, IncludeNoOtherPage) {
    const std::regex pageInclude(R"re(#include\s+"ui/(Window_\w+)\.h")re");
    int units = 0;
    for (const auto& entry : fs::directory_iterator(sourceDir() / "ui")) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("Window_", 0) != 0) continue;
        ++units;
        const std::string own = entry.path().stem().string();
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch match;
            if (std::regex_search(line, match, pageInclude) && match[1] != own)
                ADD_FAILURE() << file << " includes " << match[0];
        }
    }
    EXPECT_EQ(units, 26);  // 13 units, header and source each
}

// Every widget a user reaches with the keyboard or the mouse has an accessible name (its
// caption, or the label beside it), so a screen reader can use every page.
TEST_F(Flow, EveryReachableWidgetHasAnAccessibleName) {
    for (const ui::PageRow& row : ui::pageTable()) {
        QWidget* p = frame->page(row.id);
        for (QWidget* w : p->findChildren<QWidget*>()) {
            if (w->focusPolicy() == Qt::NoFocus || w->isWindow() || !w->isVisibleTo(p)) continue;
            if (w->parentWidget() && w->parentWidget()->focusProxy() == w) continue;
            if (qobject_cast<QAbstractScrollArea*>(w->parentWidget())) continue;  // a view's viewport
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty())
                << p->objectName().toStdString() << ": " << w->metaObject()->className() << " "
                << w->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace vesk::test
