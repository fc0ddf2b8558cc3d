/*
 * Reads the counted files of a data tree back into lists of names or numbers. Each reader loads
 * the whole file, has countedRecords check that the 16-bit count fits the size, and only then
 * steps through the records at 2 + recordSize * i.
 */
#include "cardformat/ReadBack.h"

#include "cardformat/DataTreeNames.h"
#include "common/bytes.h"
#include "common/AtomicFiles.h"
#include "common/PathText.h"
#include "common/text.h"

namespace vesk {

// Returns the count once its records are known to fit; bytes after the last record are accepted.
// Three records of 10 bytes need a file of at least 32. kind only chooses how a failure is
// reported: with it the message gives the kind, the count and the file's size, without it the
// failure comes from slice.
std::size_t countedRecords(const ByteReader& in, std::size_t recordSize, const char* kind) {
    const std::size_t count = in.u16(0);
    if (!kind) {
        in.slice(2, count * recordSize);  // throws when the records pass the end of the file
        return count;
    }
    if (in.size() < 2 + recordSize * count)
        in.fail(std::string(kind) + "の件数 " + decimal(static_cast<long long>(count)) + " がファイルの大きさ (" +
                decimal(static_cast<long long>(in.size())) + " バイト) に収まりません");
    return count;
}

namespace {

// The first 16-bit value of every record of a counted file.
std::vector<uint16_t> readRecordHeads(Disk& disk, const std::filesystem::path& path, std::size_t recordSize) {
    const std::string data = readFile(disk, path);
    const ByteReader in(data, pathText(path));
    const std::size_t count = countedRecords(in, recordSize);
    std::vector<uint16_t> heads;
    heads.reserve(count);
    // The count check covers these reads as long as recordSize is at least 2.
    for (std::size_t i = 0; i < count; ++i) heads.push_back(in.u16(2 + recordSize * i));
    return heads;
}

} // namespace

std::vector<std::string> readBlockNames(Disk& disk, const std::filesystem::path& path) {
    const std::string data = readFile(disk, path);
    const ByteReader in(data, pathText(path));
    const std::size_t count = countedRecords(in, 2);
    // A count can fit the file and still be more than the program accepts, so the limit is a test
    // of its own.
    if (count > kMaxBlocks)
        in.fail("ブロック数が " + decimal(static_cast<long long>(kMaxBlocks)) + " を超えています (" +
                decimal(static_cast<long long>(count)) + ")");
    std::vector<std::string> names;
    names.reserve(count);
    // Each name is the record's two bytes as stored, not trimmed as in readStoredNames.
    for (std::size_t i = 0; i < count; ++i) names.emplace_back(in.slice(2 + 2 * i, 2));
    return names;
}

std::vector<std::string> readStoredNames(Disk& disk, const std::filesystem::path& path, std::size_t recordSize) {
    const std::string data = readFile(disk, path);
    const ByteReader in(data, pathText(path));
    const std::size_t count = countedRecords(in, recordSize);
    std::vector<std::string> names;
    names.reserve(count);
    // The name is taken from the first 10 bytes of the record and the rest is skipped. recordSize
    // must be at least 10, or the last slice would reach past the records that were checked.
    for (std::size_t i = 0; i < count; ++i) names.push_back(trimmed(in.slice(2 + recordSize * i, 10)));
    return names;
}

std::vector<uint16_t> readPageNumbers(Disk& disk, const std::filesystem::path& path) { return readRecordHeads(disk, path, kPageRecordSize); }

std::vector<uint16_t> readGenreCodes(Disk& disk, const std::filesystem::path& path) { return readRecordHeads(disk, path, kGenreRecordSize); }

} // namespace vesk
