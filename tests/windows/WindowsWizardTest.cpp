// vesk's catalog wizard on Windows: the sample converted by walking the pages, as a user
// would, writes the very card that vesk-cli.exe writes from the same sample.
#include <QLabel>
#include <QPushButton>

#include "tests/ui/UiFixture.h"
#include "tests/windows/CliProcess.h"
#include "ui/FolderTree.h"
#include "ui/Window_MainMenu.h"
#include "ui/Window_MakeData01.h"
#include "ui/Window_MakeData02.h"
#include "ui/Window_MakeData03.h"
#include "ui/Window_StatusForm.h"

namespace vesk::test {
namespace {

using WindowsWizard = WizardTest;

// Both converters get the same sample but separate temporary folders, and the two VESK_DS trees
// are then compared by name and by bytes.
TEST_F(WindowsWizard, TheWizardWritesTheCardVeskCliWrites) {
    click(page<ui::TMainMenu>()->Button1);
    click(page<ui::TMakeData01>()->Button1);
    ASSERT_TRUE(page<ui::TMakeData02>()->ShellTreeView1->clickPath(qs(sample())));
    click(page<ui::TMakeData02>()->Button1);
    ASSERT_TRUE(page<ui::TMakeData03>()->ShellTreeView1->clickPath(qs(dest.path())));
    click(page<ui::TMakeData03>()->Button1);
    // The run must have asked exactly one question, so a missing or an additional confirmation
    // fails the test.
    ASSERT_EQ(prompts.confirmations.size(), 1u);
    ASSERT_EQ(page<ui::TStatusForm>()->Label1->text(), QStringLiteral("作業終了しました。"));
    EXPECT_TRUE(prompts.messages.empty());

    TempDir cli;
    const CliOutcome o = runCli(cli.path(), {"convert", text(sample()), text(cli / "card"), "--work",
                                             text(cli / "DATA")});
    ASSERT_EQ(o.status, 0u) << o.err;
    const std::map<std::string, std::string> byWizard = treeBytes(dest / "VESK_DS");
    const std::map<std::string, std::string> byCli = treeBytes(cli / "card" / "VESK_DS");
    // Without a lower bound, two empty trees would compare equal and pass.
    ASSERT_GT(byWizard.size(), 10u);
    // Equal counts, together with the loop finding each CLI name, rule out extra files on the
    // wizard's card.
    EXPECT_EQ(byWizard.size(), byCli.size());
    for (const auto& [name, bytes] : byCli) {
        SCOPED_TRACE(name);
        const auto found = byWizard.find(name);
        ASSERT_NE(found, byWizard.end()) << "not on the wizard's card";
        // Compared inside EXPECT_TRUE, so a mismatch prints the short note and not the contents of
        // both files.
        EXPECT_TRUE(found->second == bytes) << "other bytes";
    }
}

} // namespace
} // namespace vesk::test
