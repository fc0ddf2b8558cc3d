// The two readers of catalog text files: the general one for the definition and hall
// layout texts, and the circle reader with its field defaults and progress reports.
#include "catalog/Form_DefMake.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/lines.h"
#include "common/text.h"

namespace vesk {

namespace {

// Turns the split pieces of one line into a row under the current section.
void addRow(CatalogTable& table, const std::string& section, std::vector<std::string>&& pieces) {
    CatalogRow row;
    row.number = decimal(static_cast<long long>(table.size()));
    row.cells.reserve(pieces.size() + 1);
    if (!section.empty()) row.cells.push_back(section);
    for (std::string& p : pieces) row.cells.push_back(std::move(p));
    table.push_back(std::move(row));
}

// The line's own fields followed by three empty ones (the reader appends tabs to the line;
// the last one only ends the piece before it).
std::vector<std::string> piecesOf(const std::string& line) {
    std::vector<std::string> pieces = SplitFields(line);
    pieces.resize(pieces.size() + 3);
    return pieces;
}

} // namespace

int TDefMake::LoadCatalogTable(const fs::path& path) {
    const std::string content = readFile(path);  // a failed open leaves the table as it was
    mainTable.clear();
    mainTableSource = path;
    std::string section;
    std::string line;
    LineReader reader(content);
    while (reader.next(line)) {
        std::vector<std::string> pieces = piecesOf(line);
        if (isBlank(pieces[0])) continue;
        if (pieces[0][0] == '#') continue;
        if (pieces[0][0] == '*') {
            section = pieces[0];
            continue;
        }
        addRow(mainTable, section, std::move(pieces));
    }
    return static_cast<int>(mainTable.size());
}

int TDefMake::LoadCircleTable(const fs::path& path) {
    const std::string content = readFile(path);
    mainTable.clear();
    mainTableSource = path;
    status_.progressRange(0, 12800);
    status_.progressPosition(0);
    std::string section;
    std::string line;
    LineReader reader(content);
    while (reader.next(line)) {
        if (mainTable.size() % 100 == 0) {
            status_.progressPosition(static_cast<int>(mainTable.size()));
            status_.eventPump();
        }
        std::vector<std::string> pieces = piecesOf(line);
        if (isBlank(pieces[0])) pieces[0] = "0";
        if (isBlank(pieces[1])) pieces[1] = "0";
        if (pieces[0][0] == '#') continue;
        if (pieces[0][0] == '*') {
            section = pieces[0];
            continue;
        }
        addRow(mainTable, section, std::move(pieces));
    }
    return static_cast<int>(mainTable.size());
}

} // namespace vesk
