// I_Block.dat: for every block, the area and map of each area that lists it; also fills the
// area list that the circle list writer uses to find a circle's map.
#include <unordered_map>

#include "catalog/Form_DefMake.h"
#include "cardformat/DataTreeNames.h"
#include "cardformat/ReadBack.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/text.h"

namespace vesk {

namespace {

// Position of the first stored name equal to each text.
std::unordered_map<std::string, std::size_t> firstPositions(const std::vector<std::string>& names) {
    std::unordered_map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < names.size(); ++i) at.emplace(names[i], i);
    return at;
}

// Replaces the text by the decimal position of the first equal stored name; a text without
// a match stays (and fails later when it is read as a number).
void replaceByPosition(CatalogRow& row, std::size_t k, const std::unordered_map<std::string, std::size_t>& at) {
    const auto it = at.find(std::string(row.field(k)));
    if (it != at.end()) row.setField(k, decimal(static_cast<long long>(it->second)));
}

// A number read without removing trailing blanks: a text that ends in one is no number.
int32_t parseUntrimmed(std::string_view text) {
    if (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) throw ConvertError(std::string(text));
    return parse(text);
}

} // namespace

void TDefMake::WriteBlockAreaFile(const CatalogTable& table, CatalogTable& work, const fs::path& blockPath,
                                  const fs::path& mapPath, const fs::path& areaPath,
                                  const fs::path& blockAreaPath) {
    // The area list, and a copy of every area row to rewrite.
    std::unordered_map<std::string, int32_t> lastMapIndex;
    for (std::size_t j = 0; j < state.mapKeys.size(); ++j)
        lastMapIndex[state.mapKeys[j]] = static_cast<int32_t>(j);
    work.clear();
    state.areas.clear();
    for (const CatalogRow& row : table) {
        if (!inSection(row, "*ComiketArea")) continue;
        work.push_back(row);
        const auto it = lastMapIndex.find(std::string(row.field(2)));
        state.areas.push_back({it == lastMapIndex.end() ? 0 : it->second, std::string(row.field(3))});
    }

    // Map keys and area names as stored (trimmed, possibly cut) become their positions.
    const auto mapAt = firstPositions(readStoredNames(disk_, mapPath, kMapNameRecordSize));
    for (CatalogRow& row : work) replaceByPosition(row, 2, mapAt);
    const auto areaAt = firstPositions(readStoredNames(disk_, areaPath, kAreaNameRecordSize));
    for (CatalogRow& row : work) replaceByPosition(row, 1, areaAt);

    std::vector<std::string> blocks = readBlockNames(disk_, blockPath);
    ByteBuffer out;
    out.u16(static_cast<uint16_t>(blocks.size()));
    for (std::string& name : blocks) {
        name = trimmed(name);
        if (name.empty()) continue;  // an empty name is found in no block list
        // A plain byte-substring test: the name may match across character boundaries.
        for (const CatalogRow& row : work) {
            if (row.field(3).find(name) == std::string::npos) continue;
            out.u8(parseUntrimmed(row.field(1)));
            out.u8(parseUntrimmed(row.field(2)));
        }
    }
    saveAtomic(disk_, blockAreaPath, out.data());
}

} // namespace vesk
