// The handheld's check, memo and purchase files: their builders and readers, the readers'
// refusals of files whose count does not fit, and the item kind names. (The conversion's
// empty files: tests/catalog_tables/EmptyCheckFilesTest.cpp.)
#include <gtest/gtest.h>

#include "cardformat/CheckFiles.h"
#include "common/errors.h"
#include "common/text.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::hexBytes;

// The size follows the slots and not the records: two bytes of count and four per slot, so 3 slots
// make 14 bytes and 1024 make 4098. The reader must stop at the count, or the unused slots would
// come back as records.
TEST(CheckFileReader, ReadsOnlyTheCountedRecordsWhateverTheSize) {
    const std::vector<CheckSlot> records = {{5, 1, 3}, {1000, 8, 0}, {65535, 9, 12}};
    for (std::size_t slots : {3u, 1024u, 10240u}) {
        SCOPED_TRACE(slots);
        const std::string bytes = buildCheckFile(records, slots);
        EXPECT_EQ(bytes.size(), 2 + 4 * slots);
        // Count 3, then the first record: 5 as a little-endian 16-bit number, followed by the
        // single bytes 1 and 3.
        EXPECT_EQ(bytes.substr(0, 6), hexBytes("03 00 05 00 01 03"));
        EXPECT_EQ(readCheckFile(bytes, "Check1.dat"), records);
    }
}

// A file from a card whose count does not fit its size is refused with the file's name.
TEST(CheckFileReader, RefusesACountTheFileCannotHold) {
    // Three full slots make 14 bytes. Cutting one byte leaves the last record incomplete, and
    // raising the count to 4 would need 18.
    const std::string full = buildCheckFile({{5, 1, 3}, {6, 1, 4}, {7, 1, 5}}, 3);
    struct Case { const char* what; std::string bytes; };
    for (const Case& c : {Case{"empty", ""}, Case{"one byte", "\x03"}, Case{"last slot cut", full.substr(0, full.size() - 1)},
                          Case{"count above slots", hexBytes("04 00") + full.substr(2)}}) {
        SCOPED_TRACE(c.what);
        try {
            readCheckFile(c.bytes, "/card/VESK_DS/CheckList/Check2.dat");
            FAIL() << "accepted";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.subject(), "/card/VESK_DS/CheckList/Check2.dat");
        }
    }
}

// A row is ten entries of four bytes: kind, quantity and a little-endian 16-bit price. Row 1
// therefore starts at 2 + 40 = 42.
TEST(PurchaseFileReader, ReadsEntriesAndRefusesShortFiles) {
    std::string bytes = buildEmptyPurchaseFile(3);
    // Row 1: entry 0 kind 1, quantity 2, price 50; entry 9 kind 0, quantity 1, price 0.
    bytes.replace(2 + 40, 4, hexBytes("01 02 32 00"));
    // Entry 9 is the last of the row, 9 * 4 = 36 bytes in.
    bytes.replace(2 + 40 + 36, 4, hexBytes("00 01 00 00"));
    PurchaseFile file(bytes, "D_Buy1.dat");
    ASSERT_EQ(file.count(), 3u);
    const PurchaseRecord r = file.record(1);
    EXPECT_EQ(r[0], (PurchaseEntry{1, 2, 50}));
    EXPECT_FALSE(r[0].empty());
    EXPECT_FALSE(r[9].empty()) << "kind 0 with a quantity is an entry";
    EXPECT_TRUE(r[1].empty());
    // Rows count from 0, so with three of them 2 is the last valid number.
    EXPECT_THROW(file.record(3), FormatError);

    // No count at all, a last row one byte short, and a count of 65535, which would need 2621402
    // bytes. The constructor already refuses them, before a row is asked for.
    for (const std::string& bad : {std::string(), bytes.substr(0, bytes.size() - 1), hexBytes("FF FF") + bytes.substr(2)}) {
        try {
            PurchaseFile p(bad, "/card/D_Buy1.dat");
            FAIL() << "accepted " << bad.size() << " bytes";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.subject(), "/card/D_Buy1.dat");
        }
    }
}

TEST(MemoFileReader, TextOfEachRecordAndCountCheck) {
    std::string bytes = buildEmptyMemoFile(2);
    // A memo record takes 162 bytes, 160 of them the text field, so the second record's text
    // starts at 2 + 162 = 164.
    bytes.replace(2 + 162, 160, memoTextField("abc"));
    EXPECT_EQ(readMemoFile(bytes, "m"), (std::vector<std::string>{"", "abc"}));
    EXPECT_THROW(readMemoFile(bytes.substr(0, bytes.size() - 1), "m"), FormatError);
}

TEST(MemoText, CutTo159BytesAndPadded) {
    const std::string field = memoTextField(std::string(200, 'x'));
    ASSERT_EQ(field.size(), 160u);
    // The last byte stays a zero even when the text is too long, so the field is always
    // terminated.
    EXPECT_EQ(field, std::string(159, 'x') + '\0');
}

TEST(ItemKinds, NamesAreTheShiftJisOfTheirTexts) {
    // The position is the kind number. Kinds 0, 8 and 9 are one full-width space, not an empty
    // name.
    const char* utf8[] = {"　", "新刊", "既刊", "委託", "グッズ", "その他", "新刊無", "完売", "　", "　", ""};
    for (int k = 0; k <= 10; ++k) EXPECT_EQ(itemKindName(static_cast<uint8_t>(k)), test::sjis(utf8[k])) << k;
    EXPECT_EQ(itemKindName(11), "");
    EXPECT_EQ(itemKindName(255), "");
}

} // namespace
} // namespace vesk
