/*
 * Keeps lines in the order they were added and finds those of one serial through an index built on
 * the first lookup after a change. Adding or clearing only marks the index stale.
 */
#include "checklist/CircleLineTable.h"

namespace vesk {

namespace {
constexpr uint32_t kSerials = 65536;
bool inRange(int32_t serial) { return serial >= 0 && serial < static_cast<int32_t>(kSerials); }
} // namespace

void CircleLineTable::clear() {
    entries_.clear();
    start_.clear();
    order_.clear();
    indexed_ = false;
}

void CircleLineTable::add(int32_t serial, std::string text) {
    entries_.push_back({serial, std::move(text)});
    indexed_ = false;
}

void CircleLineTable::buildIndex() const {
    // Counting sort by serial: stable, linear.
    start_.assign(kSerials + 1, 0);
    // Counts go one place up so that the running sum turns them into start positions. Serials 5,
    // 3, 5 give start_[3] = 0, start_[5] = 1, start_[6] = 3 and order_ = {1, 0, 2}.
    for (const CircleLineEntry& e : entries_)
        if (inRange(e.serial)) ++start_[static_cast<uint32_t>(e.serial) + 1];
    for (uint32_t s = 0; s < kSerials; ++s) start_[s + 1] += start_[s];
    order_.assign(start_[kSerials], 0);
    // A separate write position per serial, since start_ must keep the group bounds.
    std::vector<uint32_t> next(start_.begin(), start_.end() - 1);
    for (uint32_t i = 0; i < entries_.size(); ++i)
        if (inRange(entries_[i].serial)) order_[next[static_cast<uint32_t>(entries_[i].serial)]++] = i;
    indexed_ = true;
}

std::span<const uint32_t> CircleLineTable::matching(uint16_t circle) const {
    if (!indexed_) buildIndex();
    // The extra last element of start_ gives serial 65535 its end. The span points into order_, so
    // a rebuild or clear() invalidates it.
    return std::span<const uint32_t>(order_.data() + start_[circle], start_[circle + 1u] - start_[circle]);
}

} // namespace vesk
