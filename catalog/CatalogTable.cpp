/*
 * Stores a row as one string with a tab between cells, plus the offsets that cut it up again.
 * Appending puts the text in first and then records each cell through addCell: the first 64 get an
 * end offset, later ones a length byte and a start mark every 64 cells. Reading goes back through
 * span, which rebuilds a cell's limits from those records. The text and the offsets must therefore
 * change together, with exactly one tab between neighbours.
 */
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

CatalogRow::CatalogRow(const CatalogRow& other)
    : number(other.number), text_(other.text_), ends_(other.ends_),
      far_(other.far_ ? std::make_unique<FarCells>(*other.far_) : nullptr) {}

CatalogRow& CatalogRow::operator=(const CatalogRow& other) {
    // The copy is built first and then moved in, so a failed allocation leaves this row as it was.
    if (this != &other) *this = CatalogRow(other);
    return *this;
}

CatalogRow::FarCells& CatalogRow::far() {
    if (!far_) far_ = std::make_unique<FarCells>();
    return *far_;
}

void CatalogRow::outOfRange(std::size_t k) { throw ListIndexError(static_cast<long>(k)); }

// A near cell starts one past the previous end, skipping the tab. A far cell is reached from the
// nearest mark at or before it: for j = 130 that is starts[2], the start of far cell 128, plus the
// lengths of 128 and 129 with a tab each.
CatalogRow::Span CatalogRow::span(std::size_t k) const {
    if (k < ends_.size()) return {k == 0 ? 0 : ends_[k - 1] + 1, ends_[k]};
    const std::size_t j = k - ends_.size();
    std::size_t start = far_->starts[j / kMarkEvery];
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

// Gives the entry of far cell j, or the place where it has to be inserted to keep the list sorted.
// Only a length byte of kLongCell proves that the entry is there.
template <typename Cells>
auto longCellAt(Cells& cells, std::size_t j) {
    return std::lower_bound(cells.begin(), cells.end(), j, [](const auto& c, std::size_t v) { return c.first < v; });
}

} // namespace

std::size_t CatalogRow::farLength(std::size_t j) const {
    const std::uint8_t length = far_->lengths[j];
    return length == kLongCell ? longCellAt(far_->longCells, j)->second : length;
}

void CatalogRow::setFarLength(std::size_t j, std::size_t length) {
    FarCells& f = far();
    const auto at = longCellAt(f.longCells, j);
    const bool wasLong = f.lengths[j] == kLongCell;
    // A length of exactly 255 goes to the list too, because that byte value is the marker.
    if (length >= kLongCell) {
        if (wasLong) at->second = length;
        else f.longCells.insert(at, {j, length});
        f.lengths[j] = kLongCell;
    } else {
        if (wasLong) f.longCells.erase(at);
        f.lengths[j] = static_cast<std::uint8_t>(length);
    }
}

// Cells have to arrive in text order, since start is kept only for every 64th far cell and is
// otherwise worked out from the cells before.
void CatalogRow::addCell(std::size_t start, std::size_t end) {
    if (size() < kNearCells) {
        ends_.push_back(end);
        return;
    }
    FarCells& f = far();
    const std::size_t j = f.lengths.size();
    if (j % kMarkEvery == 0) f.starts.push_back(start);
    f.lengths.push_back(0);
    setFarLength(j, end - start);
}

void CatalogRow::setField(std::size_t k, std::string_view value) {
    if (k >= size()) outOfRange(k);
    const Span s = span(k);
    const std::size_t oldSize = s.end - s.start;
    text_.replace(s.start, oldSize, value);
    // Shifts an offset behind the replaced text: when "abc" becomes "0", offset 10 turns into 8.
    auto moved = [&](std::size_t at) { return at - oldSize + value.size(); };
    std::size_t firstMovedStart = 0;
    if (k < ends_.size()) {
        for (std::size_t j = k; j < ends_.size(); ++j) ends_[j] = moved(ends_[j]);
    } else {
        const std::size_t j = k - ends_.size();
        setFarLength(j, value.size());
        // The mark of the cell's own group lies at or before the cell and stays. For j = 70, in
        // group 1, marks from 2 on move; after a near cell all of them do.
        firstMovedStart = j / kMarkEvery + 1;
    }
    if (far_)
        for (std::size_t m = firstMovedStart; m < far_->starts.size(); ++m) far_->starts[m] = moved(far_->starts[m]);
}

void CatalogRow::separate() {
    // Tests the cell count, not the text: a row whose only cell is empty has no text but still
    // needs the tab.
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
    // The cut comes after the padding, so a NUL in the line drops the padding as well.
    text_.resize(base + beforeNul(std::string_view(text_).substr(base)).size());
    const std::string_view padded = std::string_view(text_).substr(base);
    if (padded.size() > kCountCellsFrom) {
        std::size_t count = 0;
        forEachLinePiece(padded, [&count](std::size_t, std::size_t) { ++count; });
        reserve(0, count);
    }
    forEachLinePiece(padded, [this, base](std::size_t start, std::size_t end) { addCell(base + start, base + end); });
    // A tab left here would be doubled by the next separate(), and the following near cell would
    // start one byte early.
    if (size() != 0) text_.resize(span(size() - 1).end);  // the tab that only ended the last piece
}

std::string_view CatalogRow::joined(std::size_t first, std::size_t last) const {
    // With 10 cells, joined(0, 15) reports 10 and joined(12, 15) reports 12.
    if (last >= size()) outOfRange(std::max(first, size()));
    const std::size_t start = span(first).start;
    return std::string_view(text_).substr(start, span(last).end - start);
}

void CatalogRow::reserve(std::size_t bytes, std::size_t count) {
    text_.reserve(text_.size() + bytes);
    // Splits count between the two stores: a row of 60 cells expecting 10 more has room for 4 near
    // ones, and 6 go to the far arrays.
    const std::size_t near = std::min(count, kNearCells - std::min(size(), kNearCells));
    ends_.reserve(ends_.size() + near);
    if (count > near) {
        FarCells& f = far();
        f.lengths.reserve(f.lengths.size() + (count - near));
        f.starts.reserve(f.starts.size() + (count - near) / kMarkEvery + 1);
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
