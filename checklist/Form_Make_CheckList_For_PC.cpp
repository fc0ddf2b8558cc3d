#include "checklist/Form_Make_CheckList_For_PC.h"

#include <vector>

#include "cardformat/CheckFiles.h"
#include "cardformat/DataTreeNames.h"
#include "checklist/CsvFields.h"
#include "cardformat/DayFiles.h"
#include "checklist/PurchaseMemo.h"
#include "common/bytes.h"
#include "common/FolderLock.h"
#include "common/errors.h"
#include "common/fields.h"
#include "common/AtomicFiles.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"
#include "common/lines.h"
#include "common/text.h"

namespace vesk {

namespace {

// The export reads the full-text files DataFull/D_Full1.dat to D_Full5.dat that exist: five,
// one more than a catalog's days (kCatalogDays), so a fifth day's file on a card is exported too.
constexpr int kFullTextFilesRead = 5;
constexpr std::size_t kFieldsUsed = 17;  // fields 0..16 of a full-text line go into the CSV

// Field k of a split full-text line; a line too short for it is a list-index error.
std::string_view fieldOf(const LinePieces& fields, std::size_t k, const std::string& line) {
    if (k >= fields.size()) throw ListIndexError(static_cast<long>(k), sjisToUtf8(line));
    return fields[k];
}

NullStatus nowhere;  // holds no state: one serves every job without a sink

} // namespace

TMake_CheckList_For_PC::TMake_CheckList_For_PC(Disk& disk) : status_(nowhere), disk_(disk) {}

TMake_CheckList_For_PC::TMake_CheckList_For_PC(StatusSink& status, Disk& disk) : status_(status), disk_(disk) {}

void TMake_CheckList_For_PC::CircleDataLoad(const fs::path& path) {
    const std::string content = readFile(disk_, path);
    LineReader reader(content);
    std::string_view line;
    while (reader.next(line)) circleLines.add(parse(FirstField(line)), std::string(line));
}

void TMake_CheckList_For_PC::Button1Click() {
    const fs::path source = Edit1;
    // No import or conversion may change the card's files while they are read.
    RunLocks locks;
    locks.add(source, LockUse::ReadsOnly);

    // 1. The full-text files that exist; each day is handled with its own day number.
    circleLines.clear();
    std::vector<std::pair<int, fs::path>> fullTexts;
    for (int d = 1; d <= kFullTextFilesRead; ++d) {
        fs::path p = resolveSource(disk_, source, kFullTextFile.path(d));
        if (isFileOn(disk_, p)) fullTexts.emplace_back(d, std::move(p));
    }
    // Progress: each full-text file read, then each day written.
    int step = 0;
    status_.progressRange(0, static_cast<int>(2 * fullTexts.size()));
    status_.progressPosition(step);
    std::vector<int> days;
    for (const auto& [d, p] : fullTexts) {
        status_.eventPump();
        CircleDataLoad(p);
        days.push_back(d);
        status_.progressPosition(++step);
    }

    // 2. The event number: the first byte of DEF.dat.
    const fs::path defPath = resolveSource(disk_, source, kDefFile.path());
    const std::string def = readFile(disk_, defPath);
    const int event = ByteReader(def, pathText(defPath)).u8(0);

    // 3. The day tops.
    const fs::path dayTopPath = resolveSource(disk_, source, kDayTopFile.path());
    const DayTopFile dayTops(readFile(disk_, dayTopPath), pathText(dayTopPath));

    const int32_t defaultColour = parse(Edit4);

    // 4. The header line. The CSV goes into a temporary file line by line, which replaces
    // an earlier CSV only when it is complete.
    ReplacingFile csv(disk_, Edit2 / kExportFileName);
    csv.write("CATAROM,100,ComicMarket" + decimal(event) + ",Windows\r\n");

    // 5. One circle line per check slot and full-text line of its circle.
    std::string line;
    for (int d : days) {
        const int32_t dayTop = dayTops.dayTop(d);
        const fs::path checkPath = resolveSource(disk_, source, kCheckFile.path(d));
        const std::string checkBytes = readFile(disk_, checkPath);
        const std::vector<CheckSlot> slots = readCheckFile(checkBytes, pathText(checkPath));
        const fs::path buyPath = resolveSource(disk_, source, kPurchaseFile.path(d));
        const std::string buyBytes = readFile(disk_, buyPath);
        const PurchaseFile purchases(buyBytes, pathText(buyPath));

        for (const CheckSlot& slot : slots) {
            status_.eventPump();
            const int32_t colour = slot.colour >= 1 && slot.colour <= 9 ? slot.colour : defaultColour;
            for (uint32_t index : circleLines.matching(slot.circle)) {
                const CircleLineEntry& entry = circleLines[index];
                const LinePieces f(entry.text, kFieldsUsed);
                auto F = [&](std::size_t k) { return fieldOf(f, k, entry.text); };

                // Purchases of a circle outside the day's records: none.
                const int64_t row = static_cast<int64_t>(entry.serial) - dayTop;
                PurchaseRecord record;
                const bool hasRecord = row >= 0 && static_cast<uint64_t>(row) < purchases.count();
                if (hasRecord) record = purchases.record(static_cast<std::size_t>(row));
                const std::string memo = purchaseMemo(slot.flags, hasRecord ? &record : nullptr);

                line.clear();
                auto put = [&line](std::string_view v) { line.append(csvValue(v)).push_back(','); };
                put(F(0));
                put(decimal(colour));
                for (std::size_t k = 3; k <= 10; ++k) put(F(k));
                for (std::size_t k = 12; k <= 16; ++k) put(F(k));
                put(F(1));
                put(F(2));
                put(memo);
                put(F(11));
                line += "\r\n";
                csv.write(line);
            }
        }
        status_.progressPosition(++step);
    }

    // 6. The CSV in place of the earlier one.
    csv.commit();
}

} // namespace vesk
