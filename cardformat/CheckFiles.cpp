/*
 * Builds and reads the handheld's per-day files, which share one layout: a 16-bit count, low byte
 * first, then records of a fixed size. Record k therefore starts at 2 + size × k. The readers get
 * the count from countedRecords before they touch a record, and the last two functions tell files
 * the user has filled from empty ones.
 */
#include "cardformat/CheckFiles.h"

#include <algorithm>
#include <stdexcept>

#include "cardformat/ReadBack.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "common/text.h"

namespace vesk {

// The file's length depends on the slots alone, not on the records: 1024 slots give 2 + 4 × 1024 =
// 4098 bytes.
std::string buildCheckFile(const std::vector<CheckSlot>& records, std::size_t slots) {
    if (records.size() > slots) throw std::length_error("more check records than slots");
    ByteBuffer out;
    out.u16(static_cast<uint16_t>(records.size()));
    for (const CheckSlot& s : records) {
        out.u16(s.circle);
        out.u8(s.flags);
        out.u8(s.colour);
    }
    // The length is given because the filler contains a NUL, at which a plain C string would end.
    for (std::size_t i = records.size(); i < slots; ++i) out.bytes(std::string_view("\xFF\xFF\x00\xFF", 4));
    return std::move(out.data());
}

namespace {

// A 16-bit record count (the low 16 bits of circles) followed by that many zeroed records.
std::string buildZeroedRecordFile(std::size_t circles, std::size_t recordSize) {
    // The masked count also sizes the file, so the two agree: 65537 circles give a count of 1 and
    // a single record.
    const std::size_t n = circles & 0xFFFF;
    std::string out(2 + recordSize * n, '\0');
    out[0] = static_cast<char>(n & 0xFF);
    out[1] = static_cast<char>(n >> 8);
    return out;
}

} // namespace

std::string buildEmptyMemoFile(std::size_t circles) { return buildZeroedRecordFile(circles, kMemoRecordSize); }

std::string buildEmptyPurchaseFile(std::size_t circles) {
    return buildZeroedRecordFile(circles, kPurchaseRecordSize);
}

std::string memoTextField(std::string_view text) { return textN(text, kMemoTextSize); }

std::vector<CheckSlot> readCheckFile(std::string_view bytes, const std::string& path) {
    ByteReader in(bytes, path);
    const std::size_t count = countedRecords(in, kCheckSlotSize, "チェックファイル");
    std::vector<CheckSlot> slots;
    slots.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The count takes the first 2 bytes, so slot 3 starts at 2 + 4 × 3 = 14.
        const std::size_t at = 2 + kCheckSlotSize * i;
        slots.push_back({in.u16(at), in.u8(at + 2), in.u8(at + 3)});
    }
    return slots;
}

// Keeps a view of the bytes, not a copy, so the caller's buffer must outlive this object. The
// count is checked once here, and record() relies on it.
PurchaseFile::PurchaseFile(std::string_view bytes, std::string path) : bytes_(bytes), path_(std::move(path)) {
    ByteReader in(bytes_, path_);
    count_ = countedRecords(in, kPurchaseRecordSize, "購入ファイル");
}

PurchaseRecord PurchaseFile::record(std::size_t k) const {
    ByteReader in(bytes_, path_);
    // Checked before an offset is computed; a row number past the end raises an error naming the
    // file.
    if (k >= count_) in.fail("購入ファイルに行番号 " + decimal(static_cast<long long>(k)) + " の記録はありません");
    PurchaseRecord r;
    for (std::size_t j = 0; j < kPurchaseEntries; ++j) {
        // An entry is 4 bytes: kind, quantity and a 16-bit price. Entry 2 of record 0 starts at 2
        // + 8 = 10.
        const std::size_t at = 2 + kPurchaseRecordSize * k + 4 * j;
        r[j] = {in.u8(at), in.u8(at + 1), in.u16(at + 2)};
    }
    return r;
}

std::vector<std::string> readMemoFile(std::string_view bytes, const std::string& path) {
    ByteReader in(bytes, path);
    const std::size_t count = countedRecords(in, kMemoRecordSize, "メモファイル");
    std::vector<std::string> memos;
    memos.reserve(count);
    for (std::size_t k = 0; k < count; ++k) memos.push_back(in.textField(2 + kMemoRecordSize * k, kMemoTextSize));
    return memos;
}

std::string_view itemKindName(uint8_t kind) {
    static const std::string_view names[] = {
        "\x81\x40",                  // "　" (full-width space)
        "\x90\x56\x8A\xA7",          // 新刊
        "\x8A\xF9\x8A\xA7",          // 既刊
        "\x88\xCF\x91\xF5",          // 委託
        "\x83\x4F\x83\x62\x83\x59",  // グッズ
        "\x82\xBB\x82\xCC\x91\xBC",  // その他
        "\x90\x56\x8A\xA7\x96\xB3",  // 新刊無
        "\x8A\xAE\x94\x84",          // 完売
        "\x81\x40",                  // "　"
        "\x81\x40",                  // "　"
        "",                          // code 10: empty
    };
    // Code 10 and the codes above it both give an empty name, so a caller cannot tell them apart
    // by the result. The names are literals, so the view stays valid.
    return kind < std::size(names) ? names[kind] : std::string_view();
}

bool checkFileHoldsAnything(std::string_view bytes) {
    if (bytes.size() < 2) return false;
    // The casts keep bytes from 0x80 up from turning negative where char is signed. The bytes 00
    // 01 give 256.
    const unsigned count = static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
    return count > 0;
}

bool recordFileHoldsAnything(std::string_view bytes) {
    if (bytes.size() <= 2) return false;
    // The count is skipped because an empty memo or purchase file already carries the day's number
    // of circles; only its records show whether anything was entered.
    return std::any_of(bytes.begin() + 2, bytes.end(), [](char c) { return c != 0; });
}

} // namespace vesk
