#pragma once
// A catalog text file as an in-memory table of rows of Shift-JIS byte cells.
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct CatalogRow {
    std::string number;               // decimal 0-based position among the data rows
    std::vector<std::string> cells;   // field 0 = section name (when one was read), ...
    // Field k; a field beyond the last cell throws ListIndexError(k).
    const std::string& field(std::size_t k) const;
    std::string& field(std::size_t k);
};

using CatalogTable = std::vector<CatalogRow>;

// Splits one line at every tab that is a single-byte character; a NUL ends the text.
std::vector<std::string> SplitFields(std::string_view line);
// The same fields appended to out.
void AppendFields(std::vector<std::string>& out, std::string_view line);
// Field 0 of SplitFields(line), without splitting the rest.
std::string_view FirstField(std::string_view line);

} // namespace vesk
