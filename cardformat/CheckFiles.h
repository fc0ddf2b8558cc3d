#pragma once
// The handheld's per-day check files: Check<d>.dat (checked circles), C_Memo<d>.dat (one
// memo per circle of the day) and D_Buy<d>.dat (ten purchase entries per circle of the day).
// Builders make whole files in memory; readers take bytes from a memory card (untrusted):
// a count that does not fit the file's size is refused with an error naming the file, and
// only records 0..count-1 are read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cardformat/DataTreeNames.h"

namespace vesk {

inline constexpr std::size_t kCheckSlotSize = kCheckFile.recordSize;
inline constexpr std::size_t kConversionCheckSlots = 10240;  // empty file of a conversion
inline constexpr std::size_t kImportCheckSlots = 1024;       // file written by the import
inline constexpr std::size_t kMemoRecordSize = kMemoFile.recordSize;
inline constexpr std::size_t kMemoTextSize = 160;
inline constexpr std::size_t kPurchaseRecordSize = kPurchaseFile.recordSize;
inline constexpr std::size_t kPurchaseEntries = 10;
inline constexpr uint8_t kVisitedFlag = 8;

struct CheckSlot {
    uint16_t circle = 0xFFFF;  // circle serial (low 16 bits)
    uint8_t flags = 0;         // bit 3: visited
    uint8_t colour = 0xFF;     // check colour 1..9, 0 = none
    bool operator==(const CheckSlot&) const = default;
};

struct PurchaseEntry {
    uint8_t kind = 0;
    uint8_t quantity = 0;
    uint16_t price = 0;  // unit price in units of 10 yen
    bool empty() const { return kind == 0 && quantity == 0 && price == 0; }
    bool operator==(const PurchaseEntry&) const = default;
};

using PurchaseRecord = std::array<PurchaseEntry, kPurchaseEntries>;

// A check file: the count, the records, then empty slots (FF FF 00 FF) up to `slots`.
// More records than slots is a programming error (std::length_error).
std::string buildCheckFile(const std::vector<CheckSlot>& records, std::size_t slots);

// Empty memo and purchase files for a day of `circles` circles (the count keeps its low
// 16 bits, as the handheld reads it; the records follow that count).
std::string buildEmptyMemoFile(std::size_t circles);
std::string buildEmptyPurchaseFile(std::size_t circles);

// Memo text field of a record: the bytes cut to 159, then NUL padding to 160 bytes.
std::string memoTextField(std::string_view text);

// What the user made on the handheld: a check file with at least one record (count above
// 0); a memo or purchase file with a non-zero byte in its records.
bool checkFileHoldsAnything(std::string_view bytes);
bool recordFileHoldsAnything(std::string_view bytes);

// Readers. `path` names the file in errors (FormatError).
std::vector<CheckSlot> readCheckFile(std::string_view bytes, const std::string& path);

class PurchaseFile {
public:
    PurchaseFile(std::string_view bytes, std::string path);
    std::size_t count() const { return count_; }
    // Purchase record of row number k; k must be below count().
    PurchaseRecord record(std::size_t k) const;

private:
    std::string_view bytes_;
    std::string path_;
    std::size_t count_ = 0;
};

// Memo texts of the day, one per record (the text up to the first NUL of its field).
std::vector<std::string> readMemoFile(std::string_view bytes, const std::string& path);

// Shift-JIS name of an item kind code for the export's purchase memo; empty above 10.
std::string_view itemKindName(uint8_t kind);

} // namespace vesk
