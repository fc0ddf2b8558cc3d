#pragma once
// The day tables of a data tree, written by the catalog conversion and read back from the
// work tree or a VESK_DS folder (untrusted files):
//   L_Date.dat    a 16-bit day count, then a six-byte record per day: year - 2000, month,
//                 day, weekday (one byte each) and the day's first cut number (16 bits).
//   L_DayTop.dat  a 16-bit day count, then per day its day top and circle count (16 bits each).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// One record of L_Date.dat; each value keeps its low bits when written.
struct DateRecord {
    int32_t yearSince2000 = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t weekday = 0;
    int32_t firstCut = 0;
};

std::string buildDateFile(const std::vector<DateRecord>& days);

// The reader of L_Date.dat: its 16-bit values as stored. Each user reads them its own way
// (the image job signed, the import unsigned).
class DateFile {
public:
    // Reading the count of a file shorter than 2 bytes throws FormatError naming the file.
    DateFile(std::string_view bytes, std::string path);
    uint16_t dayCount() const { return dayCount_; }
    // The first cut numbers of days 1..days in order; the first record past the end of the
    // file throws FormatError ("too short") naming the file.
    std::vector<uint16_t> firstCuts(std::size_t days) const;
    // Throws FormatError naming the file when the records of dayCount() days do not fit.
    void requireAllDays() const;

private:
    std::string_view bytes_;
    std::string path_;
    uint16_t dayCount_ = 0;
};

// First cut numbers P[1..a] of L_Date.dat (element j-1 for day j), read as unsigned 16 bits.
// A day count whose records do not fit the file is an error naming the file.
std::vector<int32_t> readFirstCutNumbers(std::string_view bytes, const std::string& path);

// The day of a page number: the highest day j with P[j] <= page, or 0 when there is none.
int dayOfPage(const std::vector<int32_t>& firstCuts, int32_t page);

class DayTopFile {
public:
    struct Entry {
        int32_t dayTop = 0;
        int32_t circles = 0;
    };
    DayTopFile(std::string bytes, std::string path);
    // The number of days the file lists (its first 16 bits; 0 for a file of fewer bytes).
    int days() const { return days_; }
    bool lists(int day) const { return day >= 1 && day <= days_; }
    // Day top and circle count of a day; a day the file does not list, or whose entry lies
    // past the file's end, is an error naming the file.
    Entry entry(int day) const;
    const std::string& path() const { return path_; }

private:
    std::string bytes_;
    std::string path_;
    int days_ = 0;
};

// L_DayTop.dat listing these days in order (values keep their low 16 bits).
std::string buildDayTopFile(const std::vector<DayTopFile::Entry>& days);

} // namespace vesk
