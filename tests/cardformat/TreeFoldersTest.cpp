// What a chosen folder is: a card's root, a converted tree, or neither.
#include <gtest/gtest.h>

#include <functional>

#include "cardformat/TreeFolders.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

TEST(TreeFolders, CardRootsAndConvertedTrees) {
    struct Case {
        const char* what;
        std::vector<std::string> files;  // below the folder; a name ending in '/' is a folder
        const char* name;                // the folder's own name
        bool cardRoot, converted;
        const char* tree;  // the card's tree as spelled, when cardRoot
    };
    const Case cases[] = {
        {"an empty folder", {}, "card", false, false, nullptr},
        {"a card's root", {"VESK_DS/CDATA/DEF.dat"}, "card", true, false, "VESK_DS"},
        {"a card's root on FAT", {"vesk_ds/"}, "card", true, false, "vesk_ds"},
        {"a root that is a tree too", {"VESK_DS/", "CDATA/DEF.dat"}, "card", false, true, nullptr},
        {"a file named VESK_DS", {"VESK_DS"}, "card", false, false, nullptr},
        {"the card's tree", {"CDATA/DEF.dat"}, "VESK_DS", false, true, nullptr},
        {"the card's tree, empty", {}, "Vesk_Ds", false, true, nullptr},
        {"a work tree", {"CDATA/DEF.dat", "PDATA1/"}, "DATA", false, true, nullptr},
        {"a tree in lower case", {"cdata/def.dat"}, "DATA", false, true, nullptr},
        {"CDATA without DEF.dat", {"CDATA/L_Date.dat"}, "DATA", false, false, nullptr},
        {"DEF.dat as a folder", {"CDATA/DEF.dat/"}, "DATA", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir tmp;
        const fs::path folder = tmp / c.name;
        fs::create_directories(folder);
        for (const std::string& f : c.files) {
            if (f.back() == '/') fs::create_directories(folder / f);
            else test::spit(folder / f, "x");
        }
        EXPECT_EQ(isCardRoot(folder), c.cardRoot);
        EXPECT_EQ(isConvertedTree(folder), c.converted);
        EXPECT_EQ(isConvertedTree(folder / ""), c.converted) << "with a trailing delimiter";
        // The tree found is that folder (spelled as given where names ignore case).
        if (c.tree) {
            const auto tree = cardTreeIn(folder);
            ASSERT_TRUE(tree);
            EXPECT_TRUE(fs::equivalent(*tree, folder / c.tree)) << *tree;
        }
    }
    // A folder that is not there is neither.
    test::TempDir tmp;
    EXPECT_FALSE(isCardRoot(tmp / "missing"));
    EXPECT_FALSE(isConvertedTree(tmp / "missing"));
}

} // namespace
} // namespace vesk
