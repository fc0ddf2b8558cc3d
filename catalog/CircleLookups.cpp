/*
 * Answers, for a row of the circle list, which hall map its block is on, where its space sits and
 * which half of that space the circle takes. Both look-up classes keep references to the caller's
 * tables, which must outlive them and stay unchanged while they are in use.
 */
#include "catalog/CircleLookups.h"

#include "common/text.h"

namespace vesk {

bool containsAtCharBoundary(std::string_view hay, std::string_view needle) {
    if (needle.empty()) return false;
    std::size_t i = 0;
    while (i < hay.size()) {
        // Near the end compare takes only the bytes left, so a needle longer than the rest never
        // matches and nothing is read past hay.
        if (hay.compare(i, needle.size(), needle) == 0) return true;
        i += isSjisLead(static_cast<unsigned char>(hay[i])) ? 2 : 1;
    }
    return false;
}

uint8_t AreaMapLookup::mapIndex(const std::string& blockName) {
    const auto known = known_.find(blockName);
    if (known != known_.end()) return known->second;
    uint8_t index = 0;
    // There is no early exit, so a later area overrides an earlier one; a miss is remembered as 0
    // too.
    for (const RunState::Area& area : areas_)
        if (containsAtCharBoundary(area.blocks, blockName)) index = static_cast<uint8_t>(area.mapIndex);
    known_.emplace(blockName, index);
    return index;
}

SpaceLookup::SpaceLookup(const std::vector<RunState::SpacePosition>& table) : table_(table) {
    first_.reserve(table.size());
    // emplace ignores a key already present, so the first of duplicate entries wins. Block 2,
    // space 5 gives key 0x20005.
    for (std::size_t i = 0; i < table.size(); ++i)
        first_.emplace((static_cast<uint32_t>(table[i].block) << 16) | table[i].space, i);
}

const RunState::SpacePosition* SpaceLookup::find(uint16_t block, uint16_t space) const {
    const auto it = first_.find((static_cast<uint32_t>(block) << 16) | space);
    return it == first_.end() ? nullptr : &table_[it->second];
}

HalfSpace halfSpace(uint16_t layout, int32_t cutPosition, uint16_t x, uint16_t y, int32_t width,
                    int32_t height) {
    int turned = layout;
    // Example for layout 2 and a 40 x 31 space at y 100: cut 3 keeps 2 and gives y 115, size 40 x
    // 15; cut 4 turns it into 4 and gives y 100, size 40 x 15, topMark 1.
    if ((static_cast<uint16_t>(cutPosition) & 1) == 0) {
        static constexpr int kTurned[5] = {0, 3, 4, 1, 2};
        if (layout >= 1 && layout <= 4) turned = kTurned[layout];
    }
    const int32_t halfW = width / 2;   // toward zero
    const int32_t halfH = height / 2;
    HalfSpace h;
    h.x = x;
    h.y = y;
    switch (turned) {
    case 1:
        h.width = static_cast<uint8_t>(halfW);
        h.height = static_cast<uint8_t>(height);
        h.leftMark = 1;
        break;
    case 2:
        h.y = static_cast<uint16_t>(y + halfH);
        h.width = static_cast<uint8_t>(width);
        h.height = static_cast<uint8_t>(halfH);
        break;
    case 3:
        h.x = static_cast<uint16_t>(x + halfW);
        h.width = static_cast<uint8_t>(halfW);
        h.height = static_cast<uint8_t>(height);
        break;
    case 4:
        h.width = static_cast<uint8_t>(width);
        h.height = static_cast<uint8_t>(halfH);
        h.topMark = 1;
        break;
    default:
        break;  // no known layout: position as found, no size, no marks
    }
    return h;
}

} // namespace vesk
