/*
 * Builds the memo by appending to one string in a fixed order: the visit mark, a line for each
 * non-empty purchase entry, then the total. The file's own literals are spelled as Shift-JIS byte
 * escapes, so the result does not depend on the source file's encoding.
 */
#include "checklist/PurchaseMemo.h"

#include "common/text.h"

namespace vesk {

namespace {
constexpr const char* kVisited = "\x96\x4B\x96\xE2\x8D\xCF";  // 訪問済
constexpr const char* kYen = "\x89\x7E";                      // 円
constexpr const char* kTimes = "\x81\x7E";                    // ×
constexpr const char* kEquals = "\x81\x81";                   // ＝
constexpr const char* kTotal = "\x8D\x87\x8C\x76\x81\x46";    // 合計：
constexpr const char* kBreak = "\\n";                         // the memo field's line break
} // namespace

std::string purchaseMemo(uint8_t flags, const PurchaseRecord* record) {
    std::string memo;
    if (flags & kVisitedFlag) memo.append(kVisited).append(kBreak);
    long long total = 0;
    if (record) {
        for (const PurchaseEntry& e : *record) {
            if (e.empty()) continue;
            // The stored price counts tens of yen: price 50 with quantity 3 gives unit 500 and
            // amount 1500.
            const long long unit = static_cast<long long>(e.price) * 10;
            const long long amount = unit * e.quantity;
            memo.append(itemKindName(e.kind)).append(":").append(decimal(unit)).append(kYen).append(kTimes);
            memo.append(decimal(e.quantity)).append(kEquals).append(decimal(amount)).append(kYen).append(kBreak);
            total += amount;
        }
    }
    // No total line for a sum of 0, as with a null record or empty entries only.
    if (total != 0) memo.append(kTotal).append(decimal(total)).append(kYen).append(kBreak);
    return memo;
}

} // namespace vesk
