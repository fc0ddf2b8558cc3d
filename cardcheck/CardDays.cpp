// The card check of each day's files: circle list, map lists, page index, block tops,
// details, full text, check, memo and purchase files.
#include <algorithm>

#include "cardcheck/CardChecker.h"
#include "cardformat/CheckFiles.h"
#include "cardformat/DataTreeNames.h"
#include "common/text.h"

namespace vesk::cardcheck {

namespace {

std::string n(std::size_t v) { return decimal(static_cast<long long>(v)); }

std::string circlesOf(int day) { return " L_DayTop.dat の" + decimal(day) + "日目のサークル数"; }

// Fixed text fields end with a NUL byte: a field without one runs into the next.
bool endsText(const ByteReader& in, std::size_t fieldStart, std::size_t width) {
    // Only the field's last byte is looked at: 16 bytes starting at 40 are judged by byte 55. Text
    // that ends earlier passes only if that byte is zero too.
    return in.u8(fieldStart + width - 1) == 0;
}

const char* const kNoTextEnd = "文字列の終わり (NUL) がありません";

} // namespace

void Checker::checkDays() {
    // Without the day list there is nothing to compare the day files with, so they bring no
    // findings of their own.
    if (!daysKnown_) return;
    for (std::size_t j = 1; j <= days_.size(); ++j) {
        const int day = static_cast<int>(j);
        const DayEntry& entry = days_[j - 1];
        // A day the conversion skipped has no circles and no files.
        const bool present = entry.circles > 0 || has(kCircleListFile.path(day));
        // Skipped days are entered too. This keeps element day - 1 of the summary the entry for
        // that day, which checkCheckFiles relies on when it indexes the list.
        report_.summary.days.push_back({day, entry.circles, present});
        if (present) checkDay(day, entry);
    }
}

void Checker::checkDay(int day, const DayEntry& entry) {
    // Must come first, as checkMapLists compares its records with the columns collected here. The
    // other checks need only the day's entry.
    const DayCircles circles = checkCircleList(day, entry);
    checkMapLists(day, circles);
    checkPageFiles(day, entry);
    checkDetails(day, entry);
    checkFullText(day, entry);
    checkMemoAndPurchases(day, entry);
}

// Every row adds one element to each of the three columns, faulty or not, so a row number can
// index them directly. On an early return known stays false, and checkMapLists then makes no
// findings.
DayCircles Checker::checkCircleList(int day, const DayEntry& entry) {
    DayCircles circles;
    const std::string file = kCircleListFile.path(day);
    const auto bytes = need(file);
    if (!bytes) return circles;
    const auto count = countedRecords(file, *bytes, kCircleListFile.recordSize);
    if (!count || !countIs(file, *count, entry.circles, circlesOf(day))) return circles;
    const ByteReader in(*bytes, file);
    RecordFaults faults;
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t at = 2 + kCircleListFile.recordSize * i;
        const uint16_t serial = in.u16(at);
        // The expected number wraps like the stored 16-bit one: with a first number of 65530, row
        // 10 must hold 65540 - 65536 = 4.
        const uint16_t expected = static_cast<uint16_t>(entry.top + i);
        if (serial != expected)
            faults.add("サークル番号が日の先頭番号と行番号に合いません", i, n(serial) + "、" + n(expected) + " のはず");
        const uint8_t block = in.u8(at + 6), space = in.u8(at + 7), map = in.u8(at + 8), layout = in.u8(at + 9);
        // The lower bound of 1 lets index 0 pass when the block table is empty; the map number
        // below is treated the same way.
        if (blocks_ && block >= std::max<std::size_t>(*blocks_, 1))
            faults.add("ブロック番号が範囲外です", i, n(block) + "、ブロック数 " + n(*blocks_));
        if (maps_ && map >= std::max<std::size_t>(*maps_, 1))
            faults.add("地図番号が範囲外です", i, n(map) + "、地図数 " + n(*maps_));
        // A circle placed on a space (layout code not 0) took it from L_MapPos.dat.
        if (spacesKnown_ && layout != 0 && !spaces_.count(static_cast<uint16_t>(block << 8 | space)))
            faults.add("スペースが L_MapPos.dat にありません", i, "ブロック " + n(block) + "、スペース " + n(space));
        // The two text fields take bytes 14 to 29 and 30 to 63 of the record. They share one test,
        // so a record with both unterminated counts once.
        if (!endsText(in, at + 14, 16) || !endsText(in, at + 30, 34)) faults.add(kNoTextEnd, i, "");
        circles.mapIndex.push_back(map);
        circles.block.push_back(block);
        circles.space.push_back(space);
    }
    faults.report(report_.findings, file);
    circles.known = true;
    return circles;
}

// Counts the day's circles on each map from the circle list, then holds each map's list file
// against that count and its records against the circles' rows.
void Checker::checkMapLists(int day, const DayCircles& circles) {
    std::array<std::size_t, kMapLists> onMap{};
    // The map number is a byte read from the card and may exceed the array, so it is tested before
    // it is used as an index. One that is too large is left uncounted here.
    for (uint8_t m : circles.mapIndex)
        if (m < onMap.size()) ++onMap[m];
    for (std::size_t k = 0; k < onMap.size(); ++k) {
        const std::string file = kMapListFile.path(day, static_cast<int>(k));
        // With an unread circle list all counts are zero, and each list file present would wrongly
        // be called a leftover.
        if (!circles.known) continue;
        if (onMap[k] == 0) {
            if (has(file)) warning(file, "この日にこの地図のサークルはありません (以前の変換の残りです)");
            continue;
        }
        const auto bytes = need(file);
        if (!bytes) continue;
        const auto count = countedRecords(file, *bytes, kMapListFile.recordSize);
        if (!count) continue;
        // The result is not used: the size already fits the file's own count, so the records can
        // be compared even when the number of circles differs.
        countIs(file, *count, onMap[k], " C_List" + decimal(day) + ".dat でこの地図に載るサークル数");
        if (mapListMax_ && *count > *mapListMax_)
            problem(file, "件数 " + n(*count) + " が MLMax.dat の最大件数 (" + n(*mapListMax_) + ") を超えています");
        const ByteReader in(*bytes, file);
        RecordFaults faults;
        for (std::size_t i = 0; i < *count; ++i) {
            const std::size_t at = 2 + kMapListFile.recordSize * i;
            const uint16_t row = in.u16(at);
            // The order of these tests matters. The row must be known to be in range before it
            // indexes the columns, and a record is counted under the first fault it meets.
            if (row >= circles.mapIndex.size())
                faults.add("行番号が範囲外です", i, n(row) + "、サークル数 " + n(circles.mapIndex.size()));
            else if (circles.mapIndex[row] != k)
                faults.add("行番号のサークルはこの地図に載っていません", i, "行番号 " + n(row));
            else if (circles.block[row] != in.u8(at + 2) || circles.space[row] != in.u8(at + 3))
                faults.add("ブロックかスペースが C_List と異なります", i, "行番号 " + n(row));
        }
        faults.report(report_.findings, file);
    }
}

void Checker::checkPageFiles(int day, const DayEntry& entry) {
    // Kept outside the block because the block tops further down point into this file. While it is
    // unset, only their count is checked.
    std::optional<std::size_t> pages;
    const std::string pageFile = kPageIndexFile.path(day);
    if (const auto bytes = need(pageFile)) {
        pages = countedRecords(pageFile, *bytes, kPageIndexFile.recordSize);
        if (pages) {
            const ByteReader in(*bytes, pageFile);
            RecordFaults faults;
            // Starting at -1 lets row 0 pass as the first entry. Rows must then strictly rise, so
            // 0, 5, 5 is a fault at the third entry.
            long previous = -1;
            for (std::size_t i = 0; i < *pages; ++i) {
                const uint16_t page = in.u16(2 + kPageIndexFile.recordSize * i);
                // Entered before the row is tested, so a page with a faulty row is still listed. A
                // page that occurs twice is held once.
                listedCutPages_.emplace(kCutPageFile.path(day, page), day);
                const uint16_t row = in.u16(2 + kPageIndexFile.recordSize * i + 2);
                if (row >= entry.circles)
                    faults.add("行番号が範囲外です", i, n(row) + "、サークル数 " + n(entry.circles));
                else if (row <= previous)
                    faults.add("行番号が前の項目より大きくありません", i, n(row));
                // Takes over a faulty row as well, and the next entry is measured against it. On a
                // day of 100 circles, rows 4, 900, 5 give two faults: 900 is out of range and 5 is
                // not above 900.
                previous = row;
            }
            faults.report(report_.findings, pageFile);
        }
    }
    const std::string topFile = kBlockTopsFile.path(day);
    if (const auto bytes = need(topFile)) {
        const auto count = countedRecords(topFile, *bytes, kBlockTopsFile.recordSize);
        if (!count) return;
        if (blocks_) countIs(topFile, *count, *blocks_, " L_Block.dat のブロック数");
        if (!pages) return;
        const ByteReader in(*bytes, topFile);
        RecordFaults faults;
        for (std::size_t i = 0; i < *count; ++i) {
            const uint16_t index = in.u16(2 + kBlockTopsFile.recordSize * i + 4);
            // Index 0 passes even when L_Page has no entries. With 10 entries, 9 is the last index
            // allowed.
            if (index != 0 && index >= *pages)
                faults.add("ページ索引の位置が範囲外です", i, n(index) + "、L_Page の件数 " + n(*pages));
        }
        faults.report(report_.findings, topFile);
    }
}

void Checker::checkDetails(int day, const DayEntry& entry) {
    const std::string file = kCircleInfoFile.path(day);
    const auto bytes = need(file);
    if (!bytes) return;
    const auto count = countedRecords(file, *bytes, kCircleInfoFile.recordSize);
    // Stops at a wrong count, which is reported once instead of again through the records.
    if (!count || !countIs(file, *count, entry.circles, circlesOf(day))) return;
    const ByteReader in(*bytes, file);
    RecordFaults faults;
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t at = 2 + kCircleInfoFile.recordSize * i;
        // The row number here starts at 0 on each day, unlike the serial in the circle list, which
        // starts at the day's first number.
        if (in.u16(at) != i) faults.add("行番号が記録の位置と一致しません", i, n(in.u16(at)));
        // Four text fields follow each other without a gap from offset 4, with 34, 54, 80 and 160
        // bytes, and end at 332. However many lack their end, the record counts once.
        if (!endsText(in, at + 4, 34) || !endsText(in, at + 38, 54) || !endsText(in, at + 92, 80) ||
            !endsText(in, at + 172, 160))
            faults.add(kNoTextEnd, i, "");
    }
    faults.report(report_.findings, file);
}

// This file carries no count, so its lines are counted while they are read and compared with the
// day's circles at the end. An empty file has 0 lines and is right only for a day without circles.
void Checker::checkFullText(int day, const DayEntry& entry) {
    const std::string file = kFullTextFile.path(day);
    const auto bytes = need(file);
    if (!bytes) return;
    const std::string& text = *bytes;
    RecordFaults faults;
    std::size_t lines = 0, at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        // The unfinished line is not added to the total, so the line count below is one lower for
        // it.
        if (end == std::string::npos) {
            problem(file, "最後の行が CR LF で終わっていません");
            break;
        }
        // The line starts with the circle's serial in decimal, then a tab.
        std::size_t digits = at;
        uint64_t serial = 0;
        // At most ten digits are taken, which cannot overflow 64 bits. An eleventh digit then
        // stands where the tab must be, and the line is a fault.
        while (digits < end && digits - at < 10 && text[digits] >= '0' && text[digits] <= '9')
            serial = serial * 10 + static_cast<uint64_t>(text[digits++] - '0');
        // A line without a leading number is not compared further. Otherwise the low 16 bits
        // decide: serial 65541 fits where 5 is expected, since 65541 - 65536 = 5.
        if (digits == at || digits >= end || text[digits] != '\t')
            faults.add("行の先頭がサークル番号ではありません", lines, "");
        else if (static_cast<uint16_t>(serial) != static_cast<uint16_t>(entry.top + lines))
            faults.add("サークル番号が日の先頭番号と行番号に合いません", lines,
                       n(serial) + "、" + n(static_cast<uint16_t>(entry.top + lines)) + " のはず (下位 16 ビット)");
        ++lines;
        at = end + 2;
    }
    faults.report(report_.findings, file);
    if (lines != entry.circles)
        problem(file, "行数 " + n(lines) + " が" + circlesOf(day) + " (" + n(entry.circles) + ") と一致しません");
}

void Checker::checkMemoAndPurchases(int day, const DayEntry& entry) {
    const std::string memoFile = kMemoFile.path(day);
    if (const auto bytes = need(memoFile)) {
        const auto count = countedRecords(memoFile, *bytes, kMemoRecordSize);
        // The memo texts are looked at only when the count is that of the day. For the purchase
        // file the size and the count are all that is compared.
        if (count && countIs(memoFile, *count, entry.circles, circlesOf(day))) {
            const ByteReader in(*bytes, memoFile);
            RecordFaults faults;
            for (std::size_t k = 0; k < *count; ++k)
                if (!endsText(in, 2 + kMemoRecordSize * k, kMemoTextSize)) faults.add("メモの終わり (NUL) がありません", k, "");
            faults.report(report_.findings, memoFile);
        }
    }
    const std::string buyFile = kPurchaseFile.path(day);
    if (const auto bytes = need(buyFile))
        if (const auto count = countedRecords(buyFile, *bytes, kPurchaseRecordSize)) countIs(buyFile, *count, entry.circles, circlesOf(day));
}

// Check files: one for every day with circles, and any other the import wrote. Their slots
// must name circles of their own day.
void Checker::checkCheckFiles() {
    // Relies on checkDays having filled the summary; with no day list, no check file is demanded.
    for (const CheckedDay& d : report_.summary.days)
        if (d.present && !has(kCheckFile.path(d.day))) problem(kCheckFile.path(d.day), "ファイルが見つかりません");
    // Goes through the files present instead of the days, so a check file for a day that the card
    // does not list is examined too.
    for (const auto& [file, size] : files_) {
        (void)size;
        const auto name = kCheckFile.match(file);
        if (!name) continue;
        const int day = name->day;
        const auto bytes = need(file);
        if (!bytes) continue;
        if (bytes->size() < 2) {
            sizeIs(file, bytes->size(), 2);
            continue;
        }
        const std::size_t count = ByteReader(*bytes, file).u16(0);
        // Only a file that is too short fails here, as slots beyond the count are allowed. With
        // 4-byte slots, a count of 3 needs 2 + 12 = 14 bytes, and 22 bytes pass with two slots to
        // spare.
        if (bytes->size() < 2 + kCheckSlotSize * count) {
            sizeIs(file, bytes->size(), 2 + kCheckSlotSize * count, "件数 " + n(count) + " ");
            continue;
        }
        if ((bytes->size() - 2) % kCheckSlotSize != 0)
            problem(file, "ファイルの大きさ " + n(bytes->size()) + " バイトが 4 バイトの枠に合いません");
        // The day comes from the file's name and can be any number, so its range is tested before
        // it indexes the summary.
        const bool listed = daysKnown_ && day >= 1 && static_cast<std::size_t>(day) <= days_.size() &&
                            report_.summary.days[static_cast<std::size_t>(day - 1)].present;
        if (!listed) {
            // Checks for an absent day leave the card sound, and a file with a count of 0 is
            // passed over silently.
            if (count > 0) warning(file, "この日のサークルはカードにありません (チェック " + n(count) + " 件)");
            continue;
        }
        const DayEntry& entry = days_[static_cast<std::size_t>(day - 1)];
        const std::vector<CheckSlot> slots = readCheckFile(*bytes, file);
        RecordFaults faults;
        // The 16-bit subtraction makes one comparison cover both ends of the day's range, even
        // when its numbers wrap. With a first number of 65530 and 20 circles, circle 4 gives 10
        // and passes, while circle 65529 gives 65535 and is a fault.
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (static_cast<uint16_t>(slots[i].circle - entry.top) >= entry.circles)
                faults.add("チェックがこの日のサークルを指していません", i, "サークル番号 " + n(slots[i].circle));
        faults.report(report_.findings, file);
    }
}

} // namespace vesk::cardcheck
