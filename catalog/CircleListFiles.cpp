// Circle list files: the day's circle list C_List<d>.dat, the per-map lists M<d>Map<k>.dat
// of where each circle sits on the hall maps, and after the day loop MLMax.dat,
// SYSTEM/Config.dat and L_DayTop.dat.
#include <algorithm>
#include <array>
#include <unordered_map>

#include "catalog/CircleLookups.h"
#include "cardformat/DataTreeNames.h"
#include "catalog/Form_DefMake.h"
#include "cardformat/DayFiles.h"
#include "cardformat/ReadBack.h"
#include "common/bytes.h"
#include "common/AtomicFiles.h"
#include "common/text.h"

namespace vesk {

namespace {

// Hall names of field 5, Shift-JIS.
constexpr std::string_view kEastHall = "\x93\x8C";  // 東
constexpr std::string_view kWestHall = "\x90\xBC";  // 西

uint8_t hallCode(std::string_view hall) {
    const std::string h = trimmed(hall);
    if (h == kEastHall) return 1;
    if (h == kWestHall) return 2;
    return 0;
}

} // namespace

int TDefMake::WriteCircleList(int day, int32_t dayTop, const fs::path& outputFolder, const fs::path& blockPath) {
    // The first day of a run starts the list of days written afresh.
    if (state.daysConverted == 0) state.daysWritten.clear();

    std::array<ByteBuffer, kMapLists> maps;
    std::array<int32_t, kMapLists> mapCounts{};
    for (ByteBuffer& m : maps) m.reserve16();

    const std::vector<std::string> blocks = readBlockNames(disk_, blockPath);
    std::unordered_map<std::string, uint8_t> blockIndex;
    for (std::size_t i = 0; i < blocks.size(); ++i) blockIndex.emplace(blocks[i], static_cast<uint8_t>(i));
    AreaMapLookup areaMaps(state.areas);
    const SpaceLookup spaces(state.spacePositions);

    const int rows = static_cast<int>(mainTable.size());
    ByteBuffer list;
    list.u16(static_cast<uint16_t>(rows));
    status_.progressRange(0, rows - 1);
    status_.progressPosition(0);

    int offMap = 0;  // circles whose map index is beyond the five map lists
    for (int i = 0; i < rows; ++i) {
        if (i % 100 == 0) {
            status_.progressPosition(i);
            status_.eventPump();
        }
        const CatalogRow& row = mainTable[static_cast<std::size_t>(i)];
        const int32_t page = parse(row.field(2));
        const int32_t cut = parse(row.field(3));
        const uint8_t hall = hallCode(row.field(5));
        const std::string block = trimmed(row.field(6));
        const auto found = blockIndex.find(block);
        const uint8_t blockNo = found == blockIndex.end() ? 0 : found->second;
        const int32_t space = parse(row.field(7));
        const uint8_t mapIndex = block.empty() ? 0 : areaMaps.mapIndex(block);
        const RunState::SpacePosition* pos = spaces.find(blockNo, static_cast<uint16_t>(space));
        const uint16_t layout = pos ? pos->layout : 0;
        const uint16_t x = pos ? pos->x : 0;
        const uint16_t y = pos ? pos->y : 0;

        list.u16(static_cast<uint16_t>(i + dayTop));  // the serial, modulo 65536
        list.u16(static_cast<uint16_t>(page));
        list.u8(cut);
        list.u8(hall);
        list.u8(blockNo);
        list.u8(space);
        list.u8(mapIndex);
        list.u8(layout);
        list.u16(x);
        list.u16(y);
        list.text(row.field(10), 16);
        list.text(row.field(9), 34);
        list.zeros(2);

        if (mapIndex >= kMapLists) {
            ++offMap;
            continue;
        }
        const HalfSpace half = halfSpace(layout, cut, x, y, state.mapTableWidth, state.mapTableHeight);
        ByteBuffer& m = maps[mapIndex];
        m.u16(static_cast<uint16_t>(i));
        m.u8(blockNo);
        m.u8(space);
        m.u16(half.x);
        m.u16(half.y);
        m.u8(half.width);
        m.u8(half.height);
        m.u8(half.leftMark);
        m.u8(half.topMark);
        ++mapCounts[mapIndex];
    }
    saveAtomic(disk_, outputFolder / circleListName(day), list.data());
    status_.progressPosition(0);

    for (std::size_t k = 0; k < kMapLists; ++k) {
        if (mapCounts[k] == 0) continue;  // an earlier file of that name stays
        state.largestList = std::max(state.largestList, mapCounts[k]);
        maps[k].patchU16(0, mapCounts[k]);
        saveAtomic(disk_, outputFolder / mapListName(day, static_cast<int>(k)),
                   maps[k].data());
    }
    if (offMap > 0)
        status_.log(decimal(day) + "日目: マップ番号が 5 以上のため配置図に載らないサークルが " + decimal(offMap) +
                    " 件あります");
    state.daysWritten.push_back(day);
    return rows;
}

void TDefMake::FinishCircleFiles() {
    const fs::path cdata = workTree_.cdata();
    ByteBuffer mlMax;
    mlMax.u16(state.largestList);
    saveAtomic(disk_, cdata / kMapListMaxFile.fileName(), mlMax.data());

    ByteBuffer config;
    config.zeros(kConfigFile.size);
    saveAtomic(disk_, workTree_.system() / kConfigFile.fileName(), config.data());

    // Entry j describes day j. Days without a circle file before the last converted day
    // get count 0 and the day top the next converted day gets; without such gaps the
    // entries are the first (days converted) slots.
    auto slot = [](const std::vector<int32_t>& v, int day) {
        return day >= 1 && static_cast<std::size_t>(day) <= v.size() ? v[static_cast<std::size_t>(day - 1)] : 0;
    };
    // The list of days written belongs to this run only when it holds one day per day
    // converted (a run without any circle file never starts it afresh).
    std::vector<bool> converted;
    if (state.daysConverted <= 0) {
        converted.clear();
    } else if (state.daysWritten.size() != static_cast<std::size_t>(state.daysConverted)) {
        converted.assign(static_cast<std::size_t>(state.daysConverted), true);
    } else {
        const int last = *std::max_element(state.daysWritten.begin(), state.daysWritten.end());
        converted.assign(static_cast<std::size_t>(std::max(last, 0)), false);
        for (int d : state.daysWritten)
            if (d >= 1) converted[static_cast<std::size_t>(d - 1)] = true;
    }
    std::vector<DayTopFile::Entry> dayTops;
    int32_t running = 0;
    for (std::size_t j = 1; j <= converted.size(); ++j) {
        const int day = static_cast<int>(j);
        if (converted[j - 1]) {
            const int32_t top = slot(state.dayTops, day);
            const int32_t count = slot(state.dayCircleCounts, day);
            dayTops.push_back({top, count});
            running = top + count;
        } else {
            dayTops.push_back({running, 0});
        }
    }
    saveAtomic(disk_, cdata / kDayTopFile.fileName(), buildDayTopFile(dayTops));

    status_.progressPosition(state.daysConverted + 1);
    status_.eventPump();
}

} // namespace vesk
