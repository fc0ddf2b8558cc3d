#pragma once
// The export's circle line table: every line of the full-text files read, with its circle
// serial, in reading order; and the lookup of the lines of one 16-bit check serial.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vesk {

struct CircleLineEntry {
    int32_t serial = 0;
    std::string text;  // the full-text line as read, without its line break
};

class CircleLineTable {
public:
    void clear();
    void add(int32_t serial, std::string text);
    std::size_t size() const { return entries_.size(); }
    const CircleLineEntry& operator[](std::size_t i) const { return entries_[i]; }

    // Indexes of the entries whose serial equals `circle`, in table order: the same lines a
    // search of the whole table in order finds. Serials outside 0..65535 never match.
    std::span<const uint32_t> matching(uint16_t circle) const;

private:
    void buildIndex() const;
    std::vector<CircleLineEntry> entries_;
    // Entries grouped by serial (stable, so table order within a serial); the entries of
    // serial s are order_[start_[s] .. start_[s+1]).
    mutable std::vector<uint32_t> start_;
    mutable std::vector<uint32_t> order_;
    mutable bool indexed_ = false;
};

} // namespace vesk
