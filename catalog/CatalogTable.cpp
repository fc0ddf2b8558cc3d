#include "catalog/CatalogTable.h"

#include "common/errors.h"
#include "common/text.h"

namespace vesk {

const std::string& CatalogRow::field(std::size_t k) const {
    if (k >= cells.size()) throw ListIndexError(static_cast<long>(k));
    return cells[k];
}

std::string& CatalogRow::field(std::size_t k) {
    if (k >= cells.size()) throw ListIndexError(static_cast<long>(k));
    return cells[k];
}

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

} // namespace

void AppendFields(std::vector<std::string>& out, std::string_view line) {
    line = beforeNul(line);
    for (std::size_t start = 0;; ) {
        const std::size_t end = nextSeparator(line, start);
        out.emplace_back(line.substr(start, end - start));
        if (end == line.size()) return;
        start = end + 1;
    }
}

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    AppendFields(fields, line);
    return fields;
}

std::string_view FirstField(std::string_view line) {
    line = beforeNul(line);
    return line.substr(0, nextSeparator(line, 0));
}

} // namespace vesk
