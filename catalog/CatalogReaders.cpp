// The two readers of catalog text files: the general one for the definition and hall
// layout texts, and the circle reader with its field defaults and progress reports.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "catalog/Form_DefMake.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/lines.h"
#include "common/text.h"

namespace vesk {

namespace {

// How many times byte c stands in text (memchr runs through it quickly).
std::size_t countOf(std::string_view text, char c) {
    std::size_t n = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while ((p = static_cast<const char*>(std::memchr(p, c, static_cast<std::size_t>(end - p))))) {
        ++n;
        ++p;
    }
    return n;
}

// The cells of a row: the current section name (when there is one), then the pieces of the
// line with four tabs appended (its own fields and three empty ones). Room is made for as
// many cells as the row before had (never more than the line can give).
void fillRow(CatalogRow& row, const std::string& section, std::string_view line, std::size_t cellsBefore) {
    row.reserve(section.size() + 1 + line.size() + kLinePadding.size(), std::min(cellsBefore, line.size() + kLinePadding.size() + 1));
    if (!section.empty()) row.append(section);
    row.appendLinePieces(line);
}

// Room for one row a line, so that loading a large file moves no rows.
void reserveRows(CatalogTable& table, const std::string& content) {
    table.reserve(countOf(content, '\n') + 1);
}

// Reads the lines of a catalog text into table (cleared first). A circle file gives its
// blank first two fields the text "0" instead of dropping the line, and reports progress
// before every hundredth row.
void readRows(const std::string& content, CatalogTable& table, StatusSink* circleProgress) {
    table.clear();
    reserveRows(table, content);
    std::string section;
    std::string_view line;
    LineReader reader(content);
    while (reader.next(line)) {
        if (circleProgress && table.size() % 100 == 0) {
            circleProgress->progressPosition(static_cast<int>(table.size()));
            circleProgress->eventPump();
        }
        CatalogRow row;
        fillRow(row, section, line, table.empty() ? 0 : table.back().size());
        const std::size_t at = section.empty() ? 0 : 1;
        if (circleProgress) {
            if (isBlank(row.field(at))) row.setField(at, "0");
            if (isBlank(row.field(at + 1))) row.setField(at + 1, "0");
        } else if (isBlank(row.field(at))) {
            continue;
        }
        const std::string_view first = row.field(at);
        if (first[0] == '#') continue;
        if (first[0] == '*') {
            section = first;
            continue;
        }
        row.number = decimal(static_cast<long long>(table.size()));
        table.push_back(std::move(row));
    }
}

} // namespace

int TDefMake::LoadCatalogTable(const fs::path& path) {
    const std::string content = readFile(disk_, path);  // a failed open leaves the table as it was
    mainTableSource = path;
    readRows(content, mainTable, nullptr);
    return static_cast<int>(mainTable.size());
}

int TDefMake::LoadCircleTable(const fs::path& path) {
    const std::string content = readFile(disk_, path);
    mainTableSource = path;
    status_.progressRange(0, 12800);
    status_.progressPosition(0);
    readRows(content, mainTable, &status_);
    return static_cast<int>(mainTable.size());
}

} // namespace vesk
