#pragma once
// The handheld's run-length coded picture file (.gdc): a 4-byte file length, 16-bit width
// and height, then codes: 0x01-0x7F one pixel of that index, 0x80+n (n 1-127) followed by v
// a run of n pixels of index v, 0x00 the end. Runs continue across row ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Codes width x height indices (row by row) into the bytes of a GDC file. The greedy
// coder takes the longest run (at most 127) at each step and never looks ahead.
std::string gdcEncode(int width, int height, const uint8_t* indices);

struct GdcPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;  // width * height, row by row
};

// Decodes a GDC file; a file that does not hold a whole, consistent picture (length field,
// too few or too many pixels, a code past the end, no end code) throws FormatError naming
// path.
GdcPicture gdcDecode(std::string_view bytes, const std::string& path);

// What a check needs of a GDC file without its pixels: width, height and the number of
// pixels of index 0. Refuses exactly the files gdcDecode refuses, with the same errors.
struct GdcSummary {
    int width = 0;
    int height = 0;
    std::size_t zeroPixels = 0;
};
GdcSummary gdcScan(std::string_view bytes, const std::string& path);

} // namespace vesk
