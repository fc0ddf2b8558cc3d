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

std::vector<std::string> SplitFields(std::string_view line) {
    const std::size_t nul = line.find('\0');
    if (nul != std::string_view::npos) line = line.substr(0, nul);
    std::vector<std::string> fields;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (isSjisLead(c) && i + 1 < line.size()) {
            i += 2;  // the byte after a lead byte is never a separator
            continue;
        }
        if (c == '\t') {
            fields.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
        ++i;
    }
    fields.emplace_back(line.substr(start));
    return fields;
}

} // namespace vesk
