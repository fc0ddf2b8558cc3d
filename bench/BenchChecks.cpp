/*
 * Takes each day's start value and circle count from the card's day table, builds that day's
 * checks and matching purchase records in memory, then saves both files.
 */
#include "bench/BenchChecks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cardformat/CheckFiles.h"
#include "cardformat/DayFiles.h"
#include "common/AtomicFiles.h"
#include "common/PathText.h"
#include "common/text.h"

namespace vesk::bench {

void writeChecks(const std::filesystem::path& card, int checks) {
    const std::filesystem::path dayTopPath = treePath(card, kDayTopFile);
    const DayTopFile tops(readFile(dayTopPath), pathText(dayTopPath));
    // Rounds up, so 4000 checks over 3 days ask for 1334 a day; the cap then leaves 1000, and at
    // most 3000 are written.
    const int perDay = std::min(1000, (checks + tops.days() - 1) / tops.days());
    int left = checks;
    for (int d = 1; d <= tops.days() && left > 0; ++d) {
        const DayTopFile::Entry e = tops.entry(d);
        std::vector<CheckSlot> slots;
        std::string buy = buildEmptyPurchaseFile(static_cast<std::size_t>(e.circles));
        const int n = std::min({perDay, left, static_cast<int>(e.circles)});
        for (int i = 0; i < n; ++i) {
            // 7919 is prime, so rows scatter without repeating unless circles is a multiple of it:
            // with 1000 circles they run 0, 919, 838.
            const int row = static_cast<int>((static_cast<long long>(i) * 7919) % e.circles);
            slots.push_back({static_cast<uint16_t>(e.dayTop + row), static_cast<uint8_t>(i % 3 == 0 ? 8 : 0),
                             static_cast<uint8_t>(i % 10)});
            if (i % 5 == 0) {
                // Records start after two leading bytes, and row counts from 0.
                const std::size_t at = 2 + kPurchaseRecordSize * static_cast<std::size_t>(row);
                const char entries[] = {1, 2, 50, 0, 4, 1, 120, 0};
                buy.replace(at, sizeof entries, entries, sizeof entries);
            }
        }
        left -= n;
        saveAtomic(realDisk(), treePath(card, kCheckFile, d), buildCheckFile(slots, kConversionCheckSlots));
        saveAtomic(realDisk(), treePath(card, kPurchaseFile, d), buy);
    }
}

} // namespace vesk::bench
