#pragma once
// Look-ups of the circle list writer: a circle's map (through the area list), its space on
// the hall map (through the space position table) and its half of that space. Each index
// gives the same answer as a scan of its table in order.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/Form_DefMake.h"

namespace vesk {

// True when needle occurs in hay starting on a character boundary of the Shift-JIS text
// hay (a match may not start on the second byte of a double-byte character). An empty
// needle is found nowhere.
bool containsAtCharBoundary(std::string_view hay, std::string_view needle);

// The map index of a block: the map index (low 8 bits) of the last area whose block list
// holds the block name on a character boundary; 0 when no area does. Answers are kept per
// name.
class AreaMapLookup {
public:
    explicit AreaMapLookup(const std::vector<RunState::Area>& areas) : areas_(areas) {}
    uint8_t mapIndex(const std::string& blockName);

private:
    const std::vector<RunState::Area>& areas_;
    std::unordered_map<std::string, uint8_t> known_;
};

// The first space position entry of a block index and space number (compared as unsigned
// 16-bit values); nullptr when there is none.
class SpaceLookup {
public:
    explicit SpaceLookup(const std::vector<RunState::SpacePosition>& table);
    const RunState::SpacePosition* find(uint16_t block, uint16_t space) const;

private:
    const std::vector<RunState::SpacePosition>& table_;
    std::unordered_map<uint32_t, std::size_t> first_;
};

// A circle's half of its space on the hall map (width and height as 8-bit values).
struct HalfSpace {
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t width = 0;
    uint8_t height = 0;
    uint8_t leftMark = 0;
    uint8_t topMark = 0;
};

// The half of the space (x, y, W x H) that a circle with this space layout code and cut
// position takes. An even cut position turns the layout code (1->3, 2->4, 3->1, 4->2). A
// layout code outside 1..4 keeps x and y and has no size and no marks.
HalfSpace halfSpace(uint16_t layout, int32_t cutPosition, uint16_t x, uint16_t y, int32_t width,
                    int32_t height);

} // namespace vesk
