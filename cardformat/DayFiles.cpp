/*
 * Writes and reads the two day tables, whose records follow a 16-bit count and are found by
 * arithmetic on the day number, which starts at 1. DateFile and DayTopFile take the count when
 * constructed but do not check then that the records fit. That check comes with a require call or
 * with the read of a single day, and a failure is reported through ByteReader with the file's
 * path.
 */
#include "cardformat/DayFiles.h"

#include <algorithm>

#include "cardformat/DataTreeNames.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "common/text.h"

namespace vesk {

namespace {
constexpr std::size_t kDateRecordSize = kDateFile.recordSize;
} // namespace

std::string buildDateFile(const std::vector<DateRecord>& days) {
    ByteBuffer out;
    out.u16(static_cast<uint16_t>(days.size()));
    for (const DateRecord& d : days) {
        out.u8(d.yearSince2000);
        out.u8(d.month);
        out.u8(d.day);
        out.u8(d.weekday);
        out.u16(d.firstCut);
    }
    return out.data();
}

// Keeps only a view of bytes, so the caller's buffer must outlive the object; DayTopFile owns its
// bytes instead.
DateFile::DateFile(std::string_view bytes, std::string path) : bytes_(bytes), path_(std::move(path)) {
    dayCount_ = ByteReader(bytes_, path_).u16(0);
}

std::vector<uint16_t> DateFile::firstCuts(std::size_t days) const {
    const ByteReader in(bytes_, path_);
    std::vector<uint16_t> cuts;
    // days may be far more than the file holds, so the reservation is capped by the file's size.
    cuts.reserve(std::min<std::size_t>(days, bytes_.size() / kDateRecordSize));
    // A record's first cut is its last two bytes. Day j starts at 2 + 6 * (j - 1), and 4 further
    // on is 6 * j: offset 6 for day 1, 18 for day 3.
    for (std::size_t j = 1; j <= days; ++j) cuts.push_back(in.u16(kDateRecordSize * j));
    return cuts;
}

void DateFile::requireAllDays() const {
    const ByteReader in(bytes_, path_);
    if (in.size() < 2 + kDateRecordSize * dayCount_)
        in.fail("日付の件数 " + decimal(static_cast<long long>(dayCount_)) + " がファイルの大きさ (" +
                decimal(static_cast<long long>(in.size())) + " バイト) に収まりません");
}

std::vector<int32_t> readFirstCutNumbers(std::string_view bytes, const std::string& path) {
    const DateFile file(bytes, path);
    // Checked before the first read, so a short file is reported with its day count and size.
    file.requireAllDays();
    std::vector<int32_t> firstCuts;
    for (const uint16_t cut : file.firstCuts(file.dayCount())) firstCuts.push_back(cut);
    return firstCuts;
}

int dayOfPage(const std::vector<int32_t>& firstCuts, int32_t page) {
    // Searches from the last day down: with first cuts 1, 501 and 1001, page 700 gives day 2 and
    // page 0 gives 0. j is unsigned, and an empty list starts it at 0, which ends the loop at
    // once.
    for (std::size_t j = firstCuts.size(); j >= 1; --j)
        if (firstCuts[j - 1] <= page) return static_cast<int>(j);
    return 0;
}

DayTopFile::DayTopFile(std::string bytes, std::string path) : bytes_(std::move(bytes)), path_(std::move(path)) {
    // A file too short for the count is kept with 0 days instead of throwing here.
    if (bytes_.size() >= 2) days_ = ByteReader(bytes_, path_).u16(0);
}

void DayTopFile::requireIntact() const {
    const bool counted = bytes_.size() >= 2;
    // Three days need 2 + 4 * 3 = 14 bytes; without a count, the 2 bytes of the count itself are
    // what is missing.
    const std::size_t need = counted ? 2 + 4 * static_cast<std::size_t>(days_) : 2;
    if (bytes_.size() >= need) return;
    const std::string what = counted ? "日数 " + decimal(days_) + " の記録" : std::string("日数");
    ByteReader(bytes_, path_).fail("ファイルが壊れています (" + what + "に " + decimal(static_cast<long long>(need)) +
                                   " バイト必要、" + decimal(static_cast<long long>(bytes_.size())) +
                                   " バイトしかありません)");
}

// The callers read the entry straight after this call, so it has to throw and not return.
void DayTopFile::missingDay(int day, std::size_t need) const {
    ByteReader(bytes_, path_).fail(decimal(day) + "日目の記録がありません (" + decimal(static_cast<long long>(need)) +
                                   " バイト必要、" + decimal(static_cast<long long>(bytes_.size())) +
                                   " バイトしかありません)");
}

int32_t DayTopFile::dayTop(int day) const {
    // Goes by the file's length and not by days_. Day 2 needs 8 bytes, with its day top at offset
    // 6; the circle count after it is not required.
    const std::size_t need = 4 * static_cast<std::size_t>(day);
    if (day < 1 || bytes_.size() < need) missingDay(day, need);
    return ByteReader(bytes_, path_).u16(need - 2);
}

DayTopFile::Entry DayTopFile::entry(int day) const {
    // The end of the day's entry: day 2 needs 10 bytes, with its day top at offset 6 and its
    // circle count at 8.
    const std::size_t need = 4 * static_cast<std::size_t>(day) + 2;
    if (!lists(day) || bytes_.size() < need) missingDay(day, need);
    const ByteReader in(bytes_, path_);
    return {in.u16(need - 4), in.u16(need - 2)};
}

std::string buildDayTopFile(const std::vector<DayTopFile::Entry>& days) {
    ByteBuffer out;
    out.u16(static_cast<uint16_t>(days.size()));
    for (const DayTopFile::Entry& d : days) {
        out.u16(d.dayTop);
        out.u16(d.circles);
    }
    return out.data();
}

} // namespace vesk
