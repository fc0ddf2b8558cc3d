// The circle list's look-ups: block lists searched on character boundaries, the space
// position index and the half of a space a circle takes.
#include <gtest/gtest.h>

#include "catalog/CircleLookups.h"
#include "tests/catalog_tables/Fixtures.h"

namespace vesk {
namespace {

using test::blockA;
using test::blockB;
using test::sjis;

TEST(CircleLookups, ABlockNameIsFoundOnlyWhereACharacterBegins) {
    struct Case { std::string hay; std::string needle; bool found; };
    const Case cases[] = {
        {blockA() + blockB(), blockB(), true},
        {blockA() + blockB(), blockA(), true},
        {sjis("≠") + "a", blockB(), false},          // 81 82 61: 82 61 straddles two characters
        {"a" + sjis("≠") + "a", sjis("≠"), true},
        {blockA(), "", false},                       // an empty name is found nowhere
        {"", blockA(), false},
        {blockA() + "\x82", blockB(), false},        // a match may not run past the end
    };
    for (const Case& c : cases) EXPECT_EQ(containsAtCharBoundary(c.hay, c.needle), c.found) << test::hexOf(c.hay);
}

TEST(CircleLookups, TheLastAreaListingABlockGivesItsMap) {
    const std::vector<RunState::Area> areas = {{2, blockA() + blockB()}, {3, blockB()}, {260, blockA()}, {7, sjis("≠") + "a"}};
    AreaMapLookup lookup(areas);
    EXPECT_EQ(lookup.mapIndex(blockB()), 3);
    EXPECT_EQ(lookup.mapIndex(blockA()), 4);  // 260, low 8 bits
    EXPECT_EQ(lookup.mapIndex(test::blockC()), 0);
    EXPECT_EQ(lookup.mapIndex(blockB()), 3);  // asked again
}

TEST(CircleLookups, TheFirstSpaceEntryOfABlockAndSpaceIsTaken) {
    const std::vector<RunState::SpacePosition> table = {{0, 1, 10, 10, 1}, {1, 25, 100, 200, 1}, {1, 25, 5, 5, 2}, {1, 300, 7, 7, 3}};
    const SpaceLookup lookup(table);
    ASSERT_NE(lookup.find(1, 25), nullptr);
    EXPECT_EQ(lookup.find(1, 25)->x, 100);
    EXPECT_EQ(lookup.find(1, 300)->layout, 3);
    EXPECT_EQ(lookup.find(1, 44), nullptr);  // 300 is not 44: compared in 16 bits
    EXPECT_EQ(lookup.find(2, 1), nullptr);
}

TEST(CircleLookups, HalfSpaceByLayoutCodeAndCutPosition) {
    struct Case {
        uint16_t layout;
        int32_t cut;
        int32_t w, h;
        HalfSpace half;  // from x 100, y 200
    };
    const Case cases[] = {
        {1, 3, 20, 30, {100, 200, 10, 30, 1, 0}},   // odd cut: layout as it is
        {1, 2, 20, 30, {110, 200, 10, 30, 0, 0}},   // even cut turns 1 into 3
        {2, 1, 20, 30, {100, 215, 20, 15, 0, 0}},
        {2, 4, 20, 30, {100, 200, 20, 15, 0, 1}},   // 2 turns into 4
        {3, 1, 20, 30, {110, 200, 10, 30, 0, 0}},
        {3, 0, 20, 30, {100, 200, 10, 30, 1, 0}},   // 3 turns into 1
        {4, 5, 20, 30, {100, 200, 20, 15, 0, 1}},
        {4, 6, 20, 30, {100, 215, 20, 15, 0, 0}},   // 4 turns into 2
        {3, 1, 25, 31, {112, 200, 12, 31, 0, 0}},   // halves drop the remainder
        {2, 1, 25, 31, {100, 215, 25, 15, 0, 0}},
        {1, -1, 20, 30, {100, 200, 10, 30, 1, 0}},  // -1 is odd
        {1, 65537, 20, 30, {100, 200, 10, 30, 1, 0}},
        {3, 1, 600, 30, {400, 200, 44, 30, 0, 0}},  // 300 wide: low 8 bits
        {0, 1, 20, 30, {100, 200, 0, 0, 0, 0}},     // unknown layouts keep the position only
        {5, 2, 20, 30, {100, 200, 0, 0, 0, 0}},
        {65535, 2, 20, 30, {100, 200, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const HalfSpace h = halfSpace(c.layout, c.cut, 100, 200, c.w, c.h);
        const std::string where = "layout " + std::to_string(c.layout) + " cut " + std::to_string(c.cut);
        EXPECT_EQ(h.x, c.half.x) << where;
        EXPECT_EQ(h.y, c.half.y) << where;
        EXPECT_EQ(h.width, c.half.width) << where;
        EXPECT_EQ(h.height, c.half.height) << where;
        EXPECT_EQ(h.leftMark, c.half.leftMark) << where;
        EXPECT_EQ(h.topMark, c.half.topMark) << where;
    }
}

TEST(CircleLookups, PositionsWrapIn16Bits) {
    const HalfSpace h = halfSpace(3, 1, 65530, 65530, 20, 30);
    EXPECT_EQ(h.x, 4);
    const HalfSpace v = halfSpace(2, 1, 0, 65530, 20, 30);
    EXPECT_EQ(v.y, 9);
}

} // namespace
} // namespace vesk
