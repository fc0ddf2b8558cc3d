// Hall layout files: the block names (L_Block.dat), the map position of every space
// (L_MapPos.dat), the hall maps (L_Map.dat) and the area names (L_Area.dat, and in
// full-width characters L_KArea.dat). The block/area file I_Block.dat is in BlockAreaFile.cpp.
#include <unordered_map>

#include "catalog/Form_DefMake.h"
#include "cardformat/ReadBack.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/PathText.h"
#include "common/fullwidth.h"
#include "common/text.h"

namespace vesk {

namespace {

// The 256 block slots of L_MapPos.dat's block lookup: the stored names, then empty slots.
// A row's block text is compared with the slots in order; a match replaces the text by the
// slot number, and the later slots are compared with that new text. An index per name gives
// the same result as that scan.
class BlockSlots {
public:
    explicit BlockSlots(const std::vector<std::string>& names) {
        for (std::size_t n = 0; n < kMaxBlocks; ++n)
            slots_[n < names.size() ? names[n] : std::string()].push_back(static_cast<int>(n));
    }

    std::string resolve(std::string text) const {
        int from = 0;
        for (;;) {
            const auto it = slots_.find(text);
            if (it == slots_.end()) return text;
            int match = -1;
            for (int n : it->second) {
                if (n >= from) {
                    match = n;
                    break;
                }
            }
            if (match < 0) return text;
            text = decimal(match);
            from = match + 1;
        }
    }

private:
    std::unordered_map<std::string, std::vector<int>> slots_;  // name -> slot numbers, ascending
};

} // namespace

void TDefMake::WriteBlockFile(const CatalogTable& table, const fs::path& blockPath) {
    std::string last;
    std::string names;
    std::size_t count = 0;
    for (const CatalogRow& row : table) {
        const std::string_view name = row.field(0);
        if (name == last) continue;
        // Every reader takes the names as 2-byte units: another length would shift them all.
        if (name.size() != 2)
            throw VeskError("ブロック名は 2 バイトの文字でなければなりません ('" + sjisToUtf8(name) + "')",
                            pathText(mainTableSource));
        ++count;
        last = name;
        names += name;
    }
    // Block indexes are 8-bit; more blocks cannot be told apart on the handheld.
    if (count > kMaxBlocks)
        throw VeskError("ブロック数が多すぎます (" + decimal(static_cast<long long>(count)) + " 個、上限は " +
                            decimal(static_cast<long long>(kMaxBlocks)) + " 個です)",
                        pathText(mainTableSource));
    ByteBuffer out;
    out.u16(static_cast<uint16_t>(count));
    out.bytes(names);
    saveAtomic(disk_, blockPath, out.data());
}

void TDefMake::WriteMapPosFile(CatalogTable& table, const fs::path& blockPath, const fs::path& mapPosPath) {
    const BlockSlots slots(readBlockNames(disk_, blockPath));
    const int rows = static_cast<int>(table.size());
    status_.progressRange(0, rows - 1);
    status_.progressPosition(0);

    ByteBuffer out;
    out.u16(rows);
    state.spacePositions.clear();
    state.spacePositions.reserve(table.size());
    for (int i = 0; i < rows; ++i) {
        status_.progressPosition(i);
        status_.eventPump();
        CatalogRow& row = table[static_cast<std::size_t>(i)];
        row.setField(0, slots.resolve(std::string(row.field(0))));
        const int32_t block = parse(row.field(0));
        const int32_t space = parse(row.field(1));
        const int32_t x = parse(row.field(2));
        const int32_t y = parse(row.field(3));
        const int32_t layout = parse(row.field(4));
        out.u8(block);
        out.u8(space);
        out.u16(x);
        out.u16(y);
        out.u16(layout);
        state.spacePositions.push_back({static_cast<uint16_t>(block), static_cast<uint16_t>(space),
                                        static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                                        static_cast<uint16_t>(layout)});
    }
    saveAtomic(disk_, mapPosPath, out.data());
}

void TDefMake::WriteMapFile(const CatalogTable& table, const fs::path& path) {
    ByteBuffer out;
    const std::size_t countAt = out.reserve16();
    state.mapKeys.clear();
    for (const CatalogRow& row : table) {
        if (!inSection(row, "*ComiketMap")) continue;
        std::string key = trimmed(row.field(1));
        out.text(key, 10);
        out.text(trimmed(row.field(2)), 10);
        state.mapKeys.push_back(std::move(key));
    }
    out.patchU16(countAt, static_cast<uint16_t>(state.mapKeys.size()));
    saveAtomic(disk_, path, out.data());
}

namespace {

// The area names of the catalog: a count, then each name as shape gives it in width bytes.
template <typename Shape>
void writeAreaNames(Disk& disk_, const CatalogTable& table, const fs::path& path, std::size_t width, Shape shape) {
    ByteBuffer out;
    const std::size_t countAt = out.reserve16();
    int32_t count = 0;
    for (const CatalogRow& row : table) {
        if (!inSection(row, "*ComiketArea")) continue;
        out.text(shape(trimmed(row.field(1))), width);
        ++count;
    }
    out.patchU16(countAt, count);
    saveAtomic(disk_, path, out.data());
}

} // namespace

void TDefMake::WriteAreaFile(const CatalogTable& table, const fs::path& path) {
    writeAreaNames(disk_, table, path, 10, [](std::string name) { return name; });
}

void TDefMake::WriteAreaWideFile(const CatalogTable& table, const fs::path& path) {
    // Converted first, then cut.
    writeAreaNames(disk_, table, path, 16, [](const std::string& name) { return toFullWidth(name); });
}

} // namespace vesk
