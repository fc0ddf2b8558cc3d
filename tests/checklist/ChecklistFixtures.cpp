/*
 * Builds the binary and text files that the import and export tests read, each from plain
 * arguments and saved below a given root. The day top ties them together: it is stored in
 * L_DayTop.dat, it numbers the full-text lines, and a serial minus its day top is the row in the
 * purchase file. Nothing here checks that these agree, so a test must pass matching tops, counts
 * and rows, or mismatched ones on purpose.
 */
#include "tests/checklist/ChecklistFixtures.h"

#include "common/bytes.h"
#include "tests/support/TestSupport.h"

namespace vesk::test {

void writeDateFile(const fs::path& root, const std::vector<int>& firstCuts) {
    ByteBuffer b;
    b.u16(static_cast<uint16_t>(firstCuts.size()));
    for (int p : firstCuts) {
        b.u8(5);  // year
        b.u8(8);  // month
        b.u8(14); // day of the month
        b.u8(5);  // weekday
        b.u16(p);
    }
    spit(root / "CDATA" / "L_Date.dat", b.data());
}

void writeDayTopFile(const fs::path& root, const std::vector<std::pair<int, int>>& days) {
    ByteBuffer b;
    b.u16(static_cast<uint16_t>(days.size()));
    // Four bytes per day after the count, so the top of day 3 lies at offset 10.
    for (const auto& [top, count] : days) {
        b.u16(top);
        b.u16(count);
    }
    spit(root / "CDATA" / "L_DayTop.dat", b.data());
}

void writeDefFile(const fs::path& root, int event) {
    ByteBuffer b;
    b.u16(event);
    b.zeros(60);
    spit(root / "CDATA" / "DEF.dat", b.data());
}

std::vector<std::string> circleRow(int day, int row, int page) {
    std::vector<std::string> f;
    for (int k = 0; k < 16; ++k)
        f.push_back("d" + std::to_string(day) + "r" + std::to_string(row) + "f" + std::to_string(k));
    f[0] = "*Circle";
    f[2] = std::to_string(page);
    return f;
}

std::string fullTextLine(const std::string& serial, const std::vector<std::string>& rowFields) {
    std::string line = serial;
    for (const std::string& v : rowFields) line += "\t" + v;
    return line;
}

void writeFullText(const fs::path& root, int day, int dayTop, const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    // Serials run on from the day top: a top of 5 with three rows gives 5, 6 and 7.
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += fullTextLine(std::to_string(dayTop + static_cast<int>(i)), rows[i]) + "\r\n";
    spit(root / "DataFull" / ("D_Full" + std::to_string(day) + ".dat"), text);
}

std::string csvCircleLine(const std::string& serial, const std::string& colour, const std::string& page,
                          const std::string& memo) {
    std::string line = serial + "," + colour + "," + page;
    for (int k = 3; k <= 16; ++k) line += ",v" + std::to_string(k);
    // The memo goes in unquoted, so a comma in it would split it into two fields.
    line += "," + memo + ",v18";
    return line;
}

void writeHandheldDay(const fs::path& root, int day, const HandheldDay& data) {
    spit(root / "CheckList" / ("Check" + std::to_string(day) + ".dat"),
         buildCheckFile(data.checks, kConversionCheckSlots));
    std::string buy = buildEmptyPurchaseFile(data.circles);
    for (const auto& [row, record] : data.purchases) {
        for (std::size_t j = 0; j < kPurchaseEntries; ++j) {
            // Skips the two-byte count, then whole records, then four-byte entries: row 2, entry 3
            // starts at 2 + 80 + 12 = 94. A row beyond data.circles makes at() throw.
            const std::size_t at = 2 + kPurchaseRecordSize * row + 4 * j;
            buy.at(at) = static_cast<char>(record[j].kind);
            buy.at(at + 1) = static_cast<char>(record[j].quantity);
            buy.at(at + 2) = static_cast<char>(record[j].price & 0xFF);
            buy.at(at + 3) = static_cast<char>(record[j].price >> 8);
        }
    }
    spit(root / "CheckList" / ("D_Buy" + std::to_string(day) + ".dat"), buy);
}

PurchaseRecord purchases(const std::vector<PurchaseEntry>& entries) {
    PurchaseRecord r{};
    // Entries keep their position, so an empty one leaves a gap; unfilled places stay zero and
    // entries past the tenth are dropped.
    for (std::size_t j = 0; j < entries.size() && j < kPurchaseEntries; ++j) r[j] = entries[j];
    return r;
}

} // namespace vesk::test
