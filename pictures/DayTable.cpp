#include "pictures/DayTable.h"

#include "common/bytes.h"
#include "common/files.h"

namespace vesk {

DayTable parseDayTable(std::string_view bytes, const std::string& path) {
    const ByteReader in(bytes, path);
    const int count = in.int16(0);
    DayTable table;
    for (int i = 0; i < count; ++i) table.dayStart.push_back(in.int16(6 + 6 * static_cast<std::size_t>(i)));
    return table;
}

DayTable loadDayTable(const std::filesystem::path& dateFile) {
    const std::string bytes = readFile(dateFile);
    return parseDayTable(bytes, pathText(dateFile));
}

} // namespace vesk
