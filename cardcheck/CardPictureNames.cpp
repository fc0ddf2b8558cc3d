#include "cardcheck/CardPictureNames.h"

#include <set>
#include <string_view>

namespace vesk::cardcheck {

namespace {

// Length of the run of decimal digits at the start of s (a leading zero ends it).
std::size_t numberLength(std::string_view s) {
    if (s.empty() || s[0] < '1' || s[0] > '9') return 0;
    std::size_t i = 1;
    while (i < s.size() && i < 4 && s[i] >= '0' && s[i] <= '9') ++i;
    return i;
}

bool isCutPage(std::string_view name) {
    if (name.rfind("PDATA", 0) != 0) return false;
    name.remove_prefix(5);
    const std::size_t folder = numberLength(name);
    if (folder == 0 || name.size() != folder + 1 + 8 || name[folder] != '/') return false;
    name.remove_prefix(folder + 1);
    for (std::size_t i = 0; i < 4; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return name.substr(4) == ".gdc";
}

// The day of a map file name, 0 when it is no map file; suffix gets the name's ending.
int mapDay(std::string_view name, std::string_view& suffix) {
    if (name.rfind("MDATA/MAP", 0) != 0) return 0;
    name.remove_prefix(9);
    const std::size_t digits = numberLength(name);
    if (digits == 0) return 0;
    const int day = std::stoi(std::string(name.substr(0, digits)));
    name.remove_prefix(digits);
    for (const char* part : kHallParts) {
        const std::string_view p(part);
        if (name.rfind(p, 0) != 0) continue;
        suffix = name.substr(p.size());
        if (suffix == ".gdc" || suffix == ".rak" || suffix == "mini.dat") return day;
    }
    return 0;
}

} // namespace

CardPictures cardPictures(const std::map<std::string, uint64_t>& files) {
    CardPictures pictures;
    std::set<int> days;
    for (const auto& [name, size] : files) {
        (void)size;
        if (isCutPage(name)) {
            pictures.cutPages.push_back(name);
            continue;
        }
        std::string_view suffix;
        if (const int day = mapDay(name, suffix)) {
            days.insert(day);
            if (suffix == ".gdc") pictures.largeMaps.push_back(name);
            if (suffix == "mini.dat") pictures.miniMaps.push_back(name);
        }
    }
    pictures.mapDays.assign(days.begin(), days.end());
    return pictures;
}

} // namespace vesk::cardcheck
