#include <gtest/gtest.h>

#include "common/WorkTreeLocation.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

TEST(WorkTreeLocation, ChoiceByInstalledMarkerAndEnvironment) {
    struct Case {
        const char* name;
        bool installed;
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
        EXPECT_EQ(chooseWorkTree("/src/build/ui", c.installed, c.xdg, c.home).lexically_normal(),
                  fs::path(c.expected));
    }
}

} // namespace
} // namespace vesk
