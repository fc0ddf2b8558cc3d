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

void CatalogRow::setField(std::size_t k, std::string_view value) {
    if (k >= ends_.size()) outOfRange(k);
    const std::size_t start = startOf(k);
    const std::size_t oldSize = ends_[k] - start;
    text_.replace(start, oldSize, value);
    for (std::size_t j = k; j < ends_.size(); ++j) ends_[j] = ends_[j] - oldSize + value.size();
}

void CatalogRow::separate() {
    if (!ends_.empty()) text_ += '\t';
}

void CatalogRow::append(std::string_view cell) {
    separate();
    text_ += cell;
    ends_.push_back(text_.size());
}

void CatalogRow::appendFields(std::string_view line) {
    // The fields keep the tabs that separate them, so the line is copied whole.
    line = beforeNul(line);
    separate();
    const std::size_t base = text_.size();
    text_ += line;
    forEachField(line, [this, base](std::size_t, std::size_t end) { ends_.push_back(base + end); });
}

std::string_view CatalogRow::joined(std::size_t first, std::size_t last) const {
    if (last >= ends_.size()) outOfRange(std::max(first, ends_.size()));
    const std::size_t start = startOf(first);
    return std::string_view(text_).substr(start, ends_[last] - start);
}

void CatalogRow::reserve(std::size_t bytes, std::size_t count) {
    text_.reserve(text_.size() + bytes);
    ends_.reserve(ends_.size() + count);
}

std::vector<std::string> CatalogRow::cells() const {
    std::vector<std::string> out;
    out.reserve(ends_.size());
    for (std::size_t k = 0; k < ends_.size(); ++k) out.emplace_back(field(k));
    return out;
}

bool inSection(const CatalogRow& row, std::string_view section) {
    return row.size() > 0 && sectionIs(row.field(0), section);
}

} // namespace vesk
