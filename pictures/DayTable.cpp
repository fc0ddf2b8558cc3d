#include "pictures/DayTable.h"

#include "cardformat/DayFiles.h"
#include "common/AtomicFiles.h"
#include "common/PathText.h"

namespace vesk {

DayTable parseDayTable(std::string_view bytes, const std::string& path) {
    // The count and the first cut numbers are read as signed 16-bit values.
    const DateFile file(bytes, path);
    const int count = static_cast<int16_t>(file.dayCount());
    DayTable table;
    for (const uint16_t cut : file.firstCuts(count > 0 ? static_cast<std::size_t>(count) : 0))
        table.dayStart.push_back(static_cast<int16_t>(cut));
    return table;
}

DayTable loadDayTable(const std::filesystem::path& dateFile) {
    const std::string bytes = readFile(dateFile);
    return parseDayTable(bytes, pathText(dateFile));
}

} // namespace vesk
