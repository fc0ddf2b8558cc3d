/*
 * Sorts a card's file names into cut pages and hall map files in one pass. The input map is
 * ordered by path, so the lists come out in name order without sorting.
 */
#include "cardcheck/CardPictureNames.h"

#include <set>
#include <string_view>

#include "cardformat/DataTreeNames.h"

namespace vesk::cardcheck {

CardPictures cardPictures(const std::map<std::string, uint64_t>& files) {
    CardPictures pictures;
    std::set<int> days;
    for (const auto& [name, size] : files) {
        (void)size;
        if (isCutPageName(name)) {
            pictures.cutPages.push_back(name);
            continue;
        }
        if (const int day = mapDayOf(name)) {
            // A .rak file alone is enough to make its day count, and the set keeps each day once,
            // ascending.
            days.insert(day);
            if (kMapPictureFile.matches(name)) pictures.largeMaps.push_back(name);
            if (kMiniMapFile.matches(name)) pictures.miniMaps.push_back(name);
        }
    }
    pictures.mapDays.assign(days.begin(), days.end());
    return pictures;
}

} // namespace vesk::cardcheck
