#pragma once
// Readers of the files that earlier writers of a conversion run saved in the work tree and
// later writers read back (block names, stored map keys and area names, page numbers,
// genre codes). The files are untrusted: a count that does not fit the file's size is a
// FormatError naming the file, never a read past its end. Each reads from the disk handed in.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Disk.h"

namespace vesk {

class ByteReader;

// The 16-bit record count at the head of a file of fixed-size records, checked against the
// file's size. A count whose records do not fit is a FormatError naming the file: the
// reader's own "too short" error, or, when kind names the file's kind ("チェックファイル"),
// "<kind>の件数 n がファイルの大きさ (m バイト) に収まりません".
std::size_t countedRecords(const ByteReader& in, std::size_t recordSize, const char* kind = nullptr);

// Block indexes are 8-bit: an event has at most this many blocks.
inline constexpr std::size_t kMaxBlocks = 256;

// L_Block.dat: the block names as stored, 2 bytes each, in order (entry i = block index i).
std::vector<std::string> readBlockNames(Disk& disk, const std::filesystem::path& path);

// L_Map.dat (20-byte records) or L_Area.dat (10-byte records): the first 10 bytes of each
// record with trailing bytes of code 32 or lower (NUL included) removed.
std::vector<std::string> readStoredNames(Disk& disk, const std::filesystem::path& path, std::size_t recordSize);

// L_Page<d>.dat: the page number of every entry, in order.
std::vector<uint16_t> readPageNumbers(Disk& disk, const std::filesystem::path& path);

// L_Genre.dat: the genre code of every record, in order.
std::vector<uint16_t> readGenreCodes(Disk& disk, const std::filesystem::path& path);

} // namespace vesk
