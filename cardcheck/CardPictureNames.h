#pragma once
// The pictures of a card tree, found by their names: cut pages PDATA<d>/<nnnn>.gdc and the
// days of the hall maps MDATA/MAP<d><part>(.gdc|.rak|mini.dat).
#include <cstdint>
#include <map>
#include <string>
#include <vector>


namespace vesk::cardcheck {

struct CardPictures {
    std::vector<std::string> cutPages;  // relative paths, in name order
    std::vector<int> mapDays;           // days with any map file, ascending
    std::vector<std::string> largeMaps; // MDATA/MAP<d><part>.gdc present
    std::vector<std::string> miniMaps;  // MDATA/MAP<d><part>mini.dat present
};

CardPictures cardPictures(const std::map<std::string, uint64_t>& files);

} // namespace vesk::cardcheck
