#include "catalog/CatalogTable.h"

#include "common/errors.h"
#include "common/text.h"

namespace vesk {

namespace {

// The text before its first NUL.
std::string_view beforeNul(std::string_view line) { return line.substr(0, line.find('\0')); }

// The position of the first tab at or after `from` that is a single-byte character (the
// byte after a lead byte never is), or the size of the line.
std::size_t nextSeparator(std::string_view line, std::size_t i) {
    while (i < line.size()) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (isSjisLead(c) && i + 1 < line.size()) {
            i += 2;
            continue;
        }
        if (c == '\t') return i;
        ++i;
    }
    return line.size();
}

// Calls take(field) for each field of the line in order.
template <typename Take>
void forEachField(std::string_view line, Take take) {
    line = beforeNul(line);
    for (std::size_t start = 0;;) {
        const std::size_t end = nextSeparator(line, start);
        take(line.substr(start, end - start));
        if (end == line.size()) return;
        start = end + 1;
    }
}

} // namespace

CatalogRow::CatalogRow(const std::vector<std::string>& cells) {
    std::size_t bytes = 0;
    for (const std::string& c : cells) bytes += c.size();
    reserve(bytes, cells.size());
    for (const std::string& c : cells) append(c);
}

std::string_view CatalogRow::field(std::size_t k) const {
    if (k >= ends_.size()) throw ListIndexError(static_cast<long>(k));
    const std::size_t start = startOf(k);
    return std::string_view(text_).substr(start, ends_[k] - start);
}

void CatalogRow::setField(std::size_t k, std::string_view value) {
    if (k >= ends_.size()) throw ListIndexError(static_cast<long>(k));
    const std::size_t start = startOf(k);
    const std::size_t oldSize = ends_[k] - start;
    text_.replace(start, oldSize, value);
    for (std::size_t j = k; j < ends_.size(); ++j) ends_[j] = ends_[j] - oldSize + value.size();
}

void CatalogRow::append(std::string_view cell) {
    text_ += cell;
    ends_.push_back(text_.size());
}

void CatalogRow::appendFields(std::string_view line) {
    forEachField(line, [this](std::string_view f) { append(f); });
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

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    forEachField(line, [&fields](std::string_view f) { fields.emplace_back(f); });
    return fields;
}

std::string_view FirstField(std::string_view line) {
    line = beforeNul(line);
    return line.substr(0, nextSeparator(line, 0));
}

} // namespace vesk
