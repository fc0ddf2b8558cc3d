#pragma once
// Little-endian byte buffers: building a file in memory, and bounds-checked reading of
// files that come from the work tree or a memory card.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

// Output buffer. Each writer takes the type of the field it writes; a wider value is narrowed
// by the caller, which keeps its low bits.
class ByteBuffer {
public:
    void u8(uint8_t v);               // 1 byte
    void u16(uint16_t v);             // 2 bytes little-endian
    void int32(int32_t v);            // 4 bytes little-endian
    void text(std::string_view s, std::size_t n);  // textN field
    void bytes(std::string_view s);   // raw bytes
    void zeros(std::size_t n);
    // Reserve a 2-byte count and return its offset, to be filled with patchU16.
    std::size_t reserve16();
    void patchU16(std::size_t offset, uint16_t v);
    std::size_t size() const { return data_.size(); }
    const std::string& data() const { return data_; }
    std::string& data() { return data_; }

private:
    std::string data_;
};

// Read-only view with bounds checks; every read past the end throws FormatError naming
// the file.
class ByteReader {
public:
    ByteReader(std::string_view data, std::string path) : data_(data), path_(std::move(path)) {}
    std::size_t size() const { return data_.size(); }
    uint8_t u8(std::size_t offset) const;
    uint16_t u16(std::size_t offset) const;
    int16_t int16(std::size_t offset) const { return static_cast<int16_t>(u16(offset)); }
    int32_t int32(std::size_t offset) const;
    // n bytes from offset (throws when they pass the end).
    std::string_view slice(std::size_t offset, std::size_t n) const;
    // A NUL-terminated text inside a fixed field of n bytes at offset.
    std::string textField(std::size_t offset, std::size_t n) const;
    const std::string& path() const { return path_; }
    // Throws FormatError(what) naming the file.
    [[noreturn]] void fail(const std::string& what) const;

private:
    void need(std::size_t offset, std::size_t n) const;
    std::string_view data_;
    std::string path_;
};

} // namespace vesk
