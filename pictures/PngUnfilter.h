#pragma once
// Reverses the PNG row filters (None, Sub, Up, Average, Paeth) in place, for rows of 8-bit
// samples with 1 to 4 bytes per pixel.
#include <cstddef>
#include <cstdint>

namespace vesk {

// Unfilters one row of `bytes` bytes (the filter byte not included) in place. prev is the
// previous row, already unfiltered, or null for the first row (a row of zeros). filter must
// be 0..4 and bytesPerPixel 1..4. Uses SSE2 where the processor has it.
void unfilterRow(unsigned filter, uint8_t* row, const uint8_t* prev, std::size_t bytes, unsigned bytesPerPixel);

// The same in plain C, byte by byte as the PNG standard gives it: the form used on other
// processors, and the reference the SSE2 form is tested against.
void unfilterRowPlain(unsigned filter, uint8_t* row, const uint8_t* prev, std::size_t bytes, unsigned bytesPerPixel);

} // namespace vesk
