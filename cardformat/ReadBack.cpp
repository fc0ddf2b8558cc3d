#include "cardformat/ReadBack.h"

#include "cardformat/DataTreeNames.h"
#include "common/bytes.h"
#include "common/files.h"
#include "common/text.h"

namespace vesk {

namespace {

// The 16-bit count at the head of a file of fixed-size records, checked against its size.
std::size_t checkedCount(const ByteReader& in, std::size_t recordSize) {
    const std::size_t count = in.u16(0);
    in.slice(2, count * recordSize);  // throws when the records pass the end of the file
    return count;
}

// The first 16-bit value of every record of a counted file.
std::vector<uint16_t> readRecordHeads(const std::filesystem::path& path, std::size_t recordSize) {
    const std::string data = readFile(path);
    const ByteReader in(data, pathText(path));
    const std::size_t count = checkedCount(in, recordSize);
    std::vector<uint16_t> heads;
    heads.reserve(count);
    for (std::size_t i = 0; i < count; ++i) heads.push_back(in.u16(2 + recordSize * i));
    return heads;
}

} // namespace

std::vector<std::string> readBlockNames(const std::filesystem::path& path) {
    const std::string data = readFile(path);
    const ByteReader in(data, pathText(path));
    const std::size_t count = checkedCount(in, 2);
    if (count > kMaxBlocks)
        in.fail("ブロック数が " + decimal(static_cast<long long>(kMaxBlocks)) + " を超えています (" +
                decimal(static_cast<long long>(count)) + ")");
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) names.emplace_back(in.slice(2 + 2 * i, 2));
    return names;
}

std::vector<std::string> readStoredNames(const std::filesystem::path& path, std::size_t recordSize) {
    const std::string data = readFile(path);
    const ByteReader in(data, pathText(path));
    const std::size_t count = checkedCount(in, recordSize);
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) names.push_back(trimmed(in.slice(2 + recordSize * i, 10)));
    return names;
}

std::vector<uint16_t> readPageNumbers(const std::filesystem::path& path) { return readRecordHeads(path, kPageRecordSize); }

std::vector<uint16_t> readGenreCodes(const std::filesystem::path& path) { return readRecordHeads(path, kGenreRecordSize); }

} // namespace vesk
