// The empty check, memo and purchase files a conversion writes for each day.
#include <gtest/gtest.h>

#include "catalog/Form_DefMake.h"
#include "common/text.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::hexBytes;
using test::slurp;

bool allBytes(const std::string& s, std::size_t from, char value) {
    // An empty tail passes, as in the two-byte files of a day without circles, so the file size
    // has to be checked separately.
    return s.find_first_not_of(value, from) == std::string::npos;
}

bool onlyEmptySlots(const std::string& s, std::size_t from) {
    // A tail of fewer than four bytes compares unequal and fails. The explicit length 4 is needed
    // because the pattern contains a zero byte, where a plain literal would end.
    for (std::size_t i = from; i < s.size(); i += 4)
        if (s.compare(i, 4, std::string("\xFF\xFF\x00\xFF", 4)) != 0) return false;
    return true;
}

TEST(EmptyCheckFiles, ConversionWritersForDaysOf1200And0Circles) {
    test::TempDir tmp;
    NullStatus status;
    test::ScriptedPrompts prompts;
    TDefMake maker(WorkTree(tmp.path() / "DATA"), status, prompts);
    struct Case { std::size_t rows; std::size_t memoSize; std::size_t buySize; std::string countBytes; };
    // Both sizes are two count bytes plus a fixed amount per circle, 162 for the memo and 40 for
    // the purchase file: 2 + 1200 * 162 = 194402 and 2 + 1200 * 40 = 48002.
    for (const Case& c : {Case{1200, 194402, 48002, "B0 04"}, Case{0, 2, 2, "00 00"}, Case{1, 164, 42, "01 00"}}) {
        SCOPED_TRACE(c.rows);
        CatalogTable table(c.rows);
        maker.WriteCheckFile(table, tmp / "Check1.dat");
        maker.WriteMemoFile(table, tmp / "C_Memo1.dat");
        maker.WritePurchaseFile(table, tmp / "D_Buy1.dat");
        const std::string check = slurp(tmp / "Check1.dat");
        const std::string memo = slurp(tmp / "C_Memo1.dat");
        const std::string buy = slurp(tmp / "D_Buy1.dat");
        // The check file does not grow with the day: 2 + 10240 * 4 = 40962 bytes and a count of 0
        // for each of the three row counts.
        ASSERT_EQ(check.size(), 40962u);
        EXPECT_EQ(check.substr(0, 2), hexBytes("00 00"));
        EXPECT_TRUE(onlyEmptySlots(check, 2));
        ASSERT_EQ(memo.size(), c.memoSize);
        EXPECT_EQ(memo.substr(0, 2), hexBytes(c.countBytes));
        EXPECT_TRUE(allBytes(memo, 2, '\0'));
        ASSERT_EQ(buy.size(), c.buySize);
        EXPECT_EQ(buy.substr(0, 2), hexBytes(c.countBytes));
        EXPECT_TRUE(allBytes(buy, 2, '\0'));
    }
}

} // namespace
} // namespace vesk
