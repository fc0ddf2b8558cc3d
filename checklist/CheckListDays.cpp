/*
 * Decodes two little day tables held in memory and maps a page number to its day. Days count from
 * 1 throughout, and 0 stands for no day. Sizes are checked before records are read, so a short
 * file ends in an error that carries its path.
 */
#include "checklist/CheckListDays.h"

#include "common/bytes.h"
#include "common/errors.h"
#include "common/text.h"

namespace vesk {

std::vector<int32_t> readFirstCutNumbers(std::string_view bytes, const std::string& path) {
    ByteReader in(bytes, path);
    const std::size_t days = in.u16(0);
    if (in.size() < 2 + 6 * days)
        in.fail("日付の件数 " + decimal(static_cast<long long>(days)) + " がファイルの大きさ (" +
                decimal(static_cast<long long>(in.size())) + " バイト) に収まりません");
    std::vector<int32_t> firstCuts;
    firstCuts.reserve(days);
    // Day j's 6-byte record starts at 6j - 4 and its cut number is the last 16 bits: day 1 takes
    // bytes 2..7 and is read at 6.
    for (std::size_t j = 1; j <= days; ++j) firstCuts.push_back(in.u16(6 * j));
    return firstCuts;
}

int dayOfPage(const std::vector<int32_t>& firstCuts, int32_t page) {
    // Searching from the last day makes the highest match win: with first cuts {1, 500}, page 499
    // gives 1, page 500 gives 2 and page 0 gives 0.
    for (std::size_t j = firstCuts.size(); j >= 1; --j)
        if (firstCuts[j - 1] <= page) return static_cast<int>(j);
    return 0;
}

DayTopFile::DayTopFile(std::string bytes, std::string path) : bytes_(std::move(bytes)), path_(std::move(path)) {
    if (bytes_.size() >= 2) days_ = ByteReader(bytes_, path_).u16(0);
}

DayTopFile::Entry DayTopFile::entry(int day) const {
    ByteReader in(bytes_, path_);
    // Day 2 needs 10 bytes: its day top is at 6 and its circle count at 8.
    const std::size_t need = 4 * static_cast<std::size_t>(day) + 2;
    if (!lists(day) || in.size() < need)
        in.fail(decimal(day) + "日目の記録がありません (" + decimal(static_cast<long long>(need)) + " バイト必要、" +
                decimal(static_cast<long long>(in.size())) + " バイトしかありません)");
    return {in.u16(4 * static_cast<std::size_t>(day) - 2), in.u16(4 * static_cast<std::size_t>(day))};
}

} // namespace vesk
