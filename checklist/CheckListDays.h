#pragma once
// The day tables of the work tree and of a VESK_DS folder, read back from untrusted files:
// L_Date.dat (each day's first cut number) and L_DayTop.dat (each day's day top and circle
// count).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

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
    // A file too short for its own day count, or for the entries that count announces, is
    // damaged: an error naming the file.
    void requireIntact() const;
    // The day top of a day, the 16 bits at offset 4 × day − 2, whatever the count says; a
    // file too short for it is an error naming the file.
    int32_t dayTop(int day) const;
    // Day top and circle count of a day; a day the file does not list, or whose entry lies
    // past the file's end, is an error naming the file.
    Entry entry(int day) const;
    const std::string& path() const { return path_; }

private:
    // An error naming the file and the day whose entry needs `need` bytes.
    [[noreturn]] void missingDay(int day, std::size_t need) const;

    std::string bytes_;
    std::string path_;
    int days_ = 0;
};

} // namespace vesk
