/*
 * Builds the working folder and the input tables that the catalog writer tests run on. A converter
 * creates its output folders when it is constructed, so a test can store a block list there before
 * it calls a writer. The table builders pass their cells through one row function, which stores
 * the row's position as number text. Circle rows start from a full set of defaults, and a test
 * replaces only the fields it is about.
 */
#include "tests/catalog_tables/Fixtures.h"


namespace vesk::test {

// job is built from dir, status and prompts, which works because the struct declares them before
// it: members are constructed in declaration order.
Converter::Converter() : job(WorkTree(dir.path() / "DATA"), status, prompts) {
    for (const char* f : {"CDATA", "SYSTEM", "DataFull", "CheckList"}) fs::create_directories(job.workTree().root() / f);
}

void Converter::blocks(const std::vector<std::string>& names) const {
    // The count takes 16 bits, low byte first, and the names follow without lengths or separators:
    // Ａ and Ｂ give 02 00 82 60 82 61.
    std::string bytes;
    bytes += static_cast<char>(names.size() & 0xFF);
    bytes += static_cast<char>((names.size() >> 8) & 0xFF);
    for (const std::string& n : names) bytes += n;
    spit(file("L_Block.dat"), bytes);
}

CatalogRow row(std::size_t number, const std::vector<std::string>& cells) {
    CatalogRow r(cells);
    r.number = std::to_string(number);
    return r;
}

CatalogTable hallTable(const std::vector<std::vector<std::string>>& rows) {
    CatalogTable t;
    for (const auto& cells : rows) {
        std::vector<std::string> c = cells;
        c.insert(c.end(), 3, std::string());
        // The size is read before the row is added, so numbering starts at 0.
        t.push_back(row(t.size(), std::move(c)));
    }
    return t;
}

CatalogTable definitionTable(const std::vector<std::vector<std::string>>& rows) { return hallTable(rows); }

std::string blockA() { return sjis("Ａ"); }
std::string blockB() { return sjis("Ｂ"); }
std::string blockC() { return sjis("Ｃ"); }

CatalogRow circleRow(const std::map<int, std::string>& fields) {
    std::vector<std::string> cells = {"*ComiketCircle",
                                      "100",             // 1 cut number
                                      "1",               // 2 page
                                      "1",               // 3 cut position
                                      sjis("土"),        // 4
                                      sjis("東"),        // 5
                                      blockA(),          // 6 block
                                      "1",               // 7 space
                                      "100",             // 8 genre code
                                      "name",            // 9
                                      "kana",            // 10
                                      "author",          // 11
                                      "book",            // 12
                                      "http://x",        // 13
                                      "mail",            // 14
                                      "notes",           // 15
                                      "", "", ""};
    // Cell 0 holds the section, so field k is simply cell k. A key beyond the 19 cells makes at()
    // throw.
    for (const auto& [k, v] : fields) cells.at(static_cast<std::size_t>(k)) = v;
    return row(0, std::move(cells));
}

CatalogTable circleTable(const std::vector<std::map<int, std::string>>& rows) {
    CatalogTable t;
    for (const auto& f : rows) {
        CatalogRow r = circleRow(f);
        // circleRow numbers its row 0, so the real position is set here.
        r.number = std::to_string(t.size());
        t.push_back(std::move(r));
    }
    return t;
}

} // namespace vesk::test
