#include "catalog/CatalogTable.h"

#include <algorithm>

#include "common/errors.h"
#include "common/fields.h"
#include "common/text.h"

namespace vesk {

CatalogRow::CatalogRow(const std::vector<std::string>& cells) {
    std::size_t bytes = 0;
    for (const std::string& c : cells) bytes += c.size();
    reserve(bytes + cells.size(), cells.size());
    for (const std::string& c : cells) append(c);
}

void CatalogRow::outOfRange(std::size_t k) { throw ListIndexError(static_cast<long>(k)); }

CatalogRow::Span CatalogRow::span(std::size_t k) const {
    if (k < ends_.size()) return {k == 0 ? 0 : ends_[k - 1] + 1, ends_[k]};
    const std::size_t j = k - ends_.size();
    std::size_t start = farStarts_[j / kMarkEvery];
    for (std::size_t i = j - j % kMarkEvery; i < j; ++i) start += farLength(i) + 1;
    return {start, start + farLength(j)};
}

std::string_view CatalogRow::farField(std::size_t k) const {
    if (k >= size()) outOfRange(k);
    const Span s = span(k);
    return std::string_view(text_).substr(s.start, s.end - s.start);
}

namespace {

// A line longer than this has its cells counted before they are added, so that a line of
// millions of cells takes exactly the room it needs.
constexpr std::size_t kCountCellsFrom = 1 << 16;

template <typename Cells>
auto longCellAt(Cells& cells, std::size_t j) {
    return std::lower_bound(cells.begin(), cells.end(), j, [](const auto& c, std::size_t v) { return c.first < v; });
}

} // namespace

std::size_t CatalogRow::farLength(std::size_t j) const {
    return farLengths_[j] == kLongCell ? longCellAt(longCells_, j)->second : farLengths_[j];
}

void CatalogRow::setFarLength(std::size_t j, std::size_t length) {
    const auto at = longCellAt(longCells_, j);
    const bool wasLong = farLengths_[j] == kLongCell;
    if (length >= kLongCell) {
        if (wasLong) at->second = length;
        else longCells_.insert(at, {j, length});
        farLengths_[j] = kLongCell;
    } else {
        if (wasLong) longCells_.erase(at);
        farLengths_[j] = static_cast<std::uint8_t>(length);
    }
}

void CatalogRow::addCell(std::size_t start, std::size_t end) {
    if (farLengths_.empty() && ends_.size() < kNearCells) {
        ends_.push_back(end);
        return;
    }
    const std::size_t j = farLengths_.size();
    if (j % kMarkEvery == 0) farStarts_.push_back(start);
    farLengths_.push_back(0);
    setFarLength(j, end - start);
}

void CatalogRow::setField(std::size_t k, std::string_view value) {
    if (k >= size()) outOfRange(k);
    const Span s = span(k);
    const std::size_t oldSize = s.end - s.start;
    text_.replace(s.start, oldSize, value);
    auto moved = [&](std::size_t at) { return at - oldSize + value.size(); };
    std::size_t firstMovedStart = 0;
    if (k < ends_.size()) {
        for (std::size_t j = k; j < ends_.size(); ++j) ends_[j] = moved(ends_[j]);
    } else {
        const std::size_t j = k - ends_.size();
        setFarLength(j, value.size());
        firstMovedStart = j / kMarkEvery + 1;
    }
    for (std::size_t m = firstMovedStart; m < farStarts_.size(); ++m) farStarts_[m] = moved(farStarts_[m]);
}

void CatalogRow::separate() {
    if (size() != 0) text_ += '\t';
}

void CatalogRow::append(std::string_view cell) {
    separate();
    const std::size_t start = text_.size();
    text_ += cell;
    addCell(start, text_.size());
}

void CatalogRow::appendFields(std::string_view line) {
    // The fields keep the tabs that separate them, so the line is copied whole.
    line = beforeNul(line);
    separate();
    const std::size_t base = text_.size();
    text_ += line;
    if (line.size() > kCountCellsFrom) {
        std::size_t count = 0;
        forEachField(line, [&count](std::size_t, std::size_t) { ++count; });
        reserve(0, count);
    }
    forEachField(line, [this, base](std::size_t start, std::size_t end) { addCell(base + start, base + end); });
}

void CatalogRow::appendLinePieces(std::string_view line) {
    separate();
    const std::size_t base = text_.size();
    text_ += line;
    text_ += kLinePadding;
    text_.resize(base + beforeNul(std::string_view(text_).substr(base)).size());
    const std::string_view padded = std::string_view(text_).substr(base);
    if (padded.size() > kCountCellsFrom) {
        std::size_t count = 0;
        forEachLinePiece(padded, [&count](std::size_t, std::size_t) { ++count; });
        reserve(0, count);
    }
    forEachLinePiece(padded, [this, base](std::size_t start, std::size_t end) { addCell(base + start, base + end); });
    if (size() != 0) text_.resize(span(size() - 1).end);  // the tab that only ended the last piece
}

std::string_view CatalogRow::joined(std::size_t first, std::size_t last) const {
    if (last >= size()) outOfRange(std::max(first, size()));
    const std::size_t start = span(first).start;
    return std::string_view(text_).substr(start, span(last).end - start);
}

void CatalogRow::reserve(std::size_t bytes, std::size_t count) {
    text_.reserve(text_.size() + bytes);
    const std::size_t nearRoom = farLengths_.empty() && ends_.size() < kNearCells ? kNearCells - ends_.size() : 0;
    const std::size_t near = std::min(count, nearRoom);
    ends_.reserve(ends_.size() + near);
    if (count > near) {
        farLengths_.reserve(farLengths_.size() + (count - near));
        farStarts_.reserve(farStarts_.size() + (count - near) / kMarkEvery + 1);
    }
}

std::vector<std::string> CatalogRow::cells() const {
    std::vector<std::string> out;
    out.reserve(size());
    for (std::size_t k = 0; k < size(); ++k) out.emplace_back(field(k));
    return out;
}

bool inSection(const CatalogRow& row, std::string_view section) {
    return row.size() > 0 && sectionIs(row.field(0), section);
}

} // namespace vesk
