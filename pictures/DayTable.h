#pragma once
// The day table of the image job: the first circle-cut number of each convention day, read
// from L_Date.dat of the work tree (cardformat/DayFiles.h) as signed values. Any number of
// days is kept.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct DayTable {
    std::vector<int> dayStart;  // entry i: first cut number of day i + 1
    int dayCount() const { return static_cast<int>(dayStart.size()); }
};

// Parses the bytes of L_Date.dat; a file shorter than its count says throws FormatError.
// A negative count gives no days.
DayTable parseDayTable(std::string_view bytes, const std::string& path);

// Reads L_Date.dat (missing: FileNotFoundError).
DayTable loadDayTable(const std::filesystem::path& dateFile);

} // namespace vesk
