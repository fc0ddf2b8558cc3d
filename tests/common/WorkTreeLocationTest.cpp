/*
 * Checks the rules that choose the DATA folder, one table for the XDG and HOME variant and one for
 * Windows. The facts each choice depends on are passed in as arguments, so the tests neither
 * change the environment nor create folders. In both, a folder beside the program is the last
 * resort.
 */
#include <gtest/gtest.h>

#include "common/PathText.h"
#include "common/WorkTreeLocation.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

// The installed flag is decided first: without it the environment is not consulted. With it, an
// absolute XDG_DATA_HOME wins, then HOME with .local/share added, then the program's own folder.
TEST(WorkTreeLocation, ChoiceByInstalledMarkerAndEnvironment) {
    struct Case {
        const char* name;
        bool installed;
        // An empty string plays the part of an unset variable here and in home.
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"built copy keeps DATA beside it", false, "", "/home/u", "/src/build/ui/DATA"},
        {"built copy ignores XDG_DATA_HOME", false, "/x/data", "/home/u", "/src/build/ui/DATA"},
        {"installed copy uses XDG_DATA_HOME", true, "/x/data", "/home/u", "/x/data/vesk/DATA"},
        {"XDG_DATA_HOME with a trailing slash", true, "/x/data/", "/home/u", "/x/data/vesk/DATA"},
        {"empty XDG_DATA_HOME falls to HOME", true, "", "/home/u", "/home/u/.local/share/vesk/DATA"},
        {"relative XDG_DATA_HOME is ignored", true, "data", "/home/u", "/home/u/.local/share/vesk/DATA"},
        {"no home at all stays beside it", true, "", "", "/src/build/ui/DATA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Normalising removes doubled separators and dot parts, so the rows compare the place and
        // not how the path was joined.
        EXPECT_EQ(chooseWorkTree("/src/build/ui", c.installed, c.xdg, c.home).lexically_normal(),
                  fs::path(c.expected));
    }
}

// Windows: DATA beside the program unless it cannot be written there, then the account's
// local data folder; paths built on the running system so that they are absolute on both.
TEST(WorkTreeLocation, WindowsChoiceByWritableFolderAndLocalData) {
    const fs::path program = fs::temp_directory_path() / "unpacked";
    const fs::path local = fs::temp_directory_path() / "Local";
    // The local data folder is passed as text, as an environment value would be, while the program
    // folder is passed as a path.
    const std::string localText = pathText(local);
    struct Case {
        const char* name;
        bool writable;
        std::string localData;
        fs::path expected;
    };
    // The last two rows stay beside the program even though it is not writable: with no absolute
    // alternative there is nowhere else to go.
    const Case cases[] = {
        {"writable folder keeps DATA beside it", true, localText, program / "DATA"},
        {"unwritable folder uses the local data folder", false, localText, local / "vesk" / "DATA"},
        {"no local data folder stays beside it", false, "", program / "DATA"},
        {"a relative local data folder is ignored", false, "Local", program / "DATA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseWindowsWorkTree(program, c.writable, c.localData), c.expected);
    }
}

} // namespace
} // namespace vesk
