/*
 * Turns numbers and texts into little-endian bytes and back. ByteBuffer appends at its end, apart
 * from patchU16, which fills a count reserved earlier; ByteReader takes explicit offsets and
 * passes each access through need() before it touches the data.
 */
#include "common/bytes.h"

#include "common/errors.h"
#include "common/text.h"

namespace vesk {

void ByteBuffer::u8(uint8_t v) { data_.push_back(static_cast<char>(v)); }

void ByteBuffer::u16(uint16_t v) {
    data_.push_back(static_cast<char>(v & 0xFF));
    data_.push_back(static_cast<char>(v >> 8));
}

void ByteBuffer::int32(int32_t v) {
    // Shifting the unsigned form gives the two's complement bytes whatever the sign: -2 is written
    // as FE FF FF FF.
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) data_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void ByteBuffer::text(std::string_view s, std::size_t n) {
    // One byte is kept for the closing NUL: with n = 4, "abcdef" is stored as "abc" and a NUL,
    // "ab" as "ab" and two NULs. The test for 0 keeps n - 1 from wrapping round.
    const std::size_t len = n == 0 ? 0 : std::min(s.size(), n - 1);
    data_.append(s.data(), len);
    data_.append(n - len, '\0');
}

void ByteBuffer::bytes(std::string_view s) { data_.append(s.data(), s.size()); }

void ByteBuffer::zeros(std::size_t n) { data_.append(n, '\0'); }

std::size_t ByteBuffer::reserve16() {
    const std::size_t at = data_.size();
    data_.append(2, '\0');
    return at;
}

void ByteBuffer::patchU16(std::size_t offset, uint16_t v) {
    data_.at(offset) = static_cast<char>(v & 0xFF);
    data_.at(offset + 1) = static_cast<char>(v >> 8);
}

void ByteReader::need(std::size_t offset, std::size_t n) const {
    // Comparing n with the bytes left, rather than offset + n with the size, keeps a huge offset
    // or length from wrapping and passing the check.
    if (offset > data_.size() || n > data_.size() - offset)
        fail("ファイルが短すぎます (" + decimal(static_cast<long long>(offset + n)) + " バイト必要、" +
             decimal(static_cast<long long>(data_.size())) + " バイトしかありません)");
}

void ByteReader::fail(const std::string& what) const { throw FormatError(what, path_); }

uint8_t ByteReader::u8(std::size_t offset) const {
    need(offset, 1);
    return static_cast<uint8_t>(data_[offset]);
}

uint16_t ByteReader::u16(std::size_t offset) const {
    need(offset, 2);
    return static_cast<uint16_t>(static_cast<uint8_t>(data_[offset]) |
                                 (static_cast<uint8_t>(data_[offset + 1]) << 8));
}

int32_t ByteReader::int32(std::size_t offset) const {
    need(offset, 4);
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<uint8_t>(data_[offset + i]);
    return static_cast<int32_t>(u);
}

std::string_view ByteReader::slice(std::size_t offset, std::size_t n) const {
    need(offset, n);
    return data_.substr(offset, n);
}

std::string ByteReader::textField(std::size_t offset, std::size_t n) const {
    std::string_view f = slice(offset, n);
    // A field filled to its last byte has no NUL and is returned whole.
    const std::size_t end = f.find('\0');
    return std::string(f.substr(0, end == std::string_view::npos ? f.size() : end));
}

} // namespace vesk
