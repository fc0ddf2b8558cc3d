// Event definition files: DEF.dat (event, circle-cut layout, map table), L_Genre.dat and
// L_Date.dat, written from the definition text in the main table.
#include "catalog/DefinitionText.h"
#include "catalog/Form_DefMake.h"
#include "cardformat/DayFiles.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/PathText.h"
#include "common/text.h"

namespace vesk {

namespace {

// The last row of a section. A definition text without it cannot be converted: the run
// stops with an error naming the section and the file.
const CatalogRow& lastRowOf(const CatalogTable& table, std::string_view section, const fs::path& source) {
    // The search runs from the end, so when a section is repeated its last row wins. The returned
    // reference points into the table and is good only until the table is loaded again.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (inSection(*it, section)) return *it;
    throw VeskError("定義ファイルに " + std::string(section) + " の行がありません", pathText(source));
}

// Weekday 0 (Monday) to 6 (Sunday) from its one-character name; anything else gives 0.
int32_t weekdayOf(std::string_view field) {
    const std::string name = trimmed(field);
    const std::size_t found = std::string_view(kWeekdays).find(name);
    // Position is the byte offset plus one, keeping 0 for a name not found. Tuesday is at offset
    // 2, so position 3 gives (3 - 1) / 2 = 1; not found gives (0 - 1) / 2, which truncates to 0,
    // the same as Monday.
    const int32_t position = found == std::string_view::npos ? 0 : static_cast<int32_t>(found) + 1;
    return (position - 1) / 2;
}

} // namespace

std::string TDefMake::DefFileBytes(const CatalogTable& table) const {
    ByteBuffer out;
    const CatalogRow& event = lastRowOf(table, "*Comiket", mainTableSource);
    out.u16(parse(event.field(1)));
    out.text(event.field(2), 40);

    const CatalogRow& cut = lastRowOf(table, "*cutInfo", mainTableSource);
    // Integer division drops the half of an odd value: 75 is stored as 37.
    for (std::size_t k = 1; k <= 6; ++k) out.u16(parse(cut.field(k)) / 2);

    const CatalogRow& map = lastRowOf(table, "*mapTableInfo", mainTableSource);
    for (std::size_t k = 1; k <= 4; ++k) out.u16(parse(map.field(k)));
    return out.data();
}

void TDefMake::WriteDefFile(const CatalogTable& table, const fs::path& path) {
    saveAtomic(disk_, path, DefFileBytes(table));
    const CatalogRow& map = lastRowOf(table, "*mapTableInfo", mainTableSource);
    // Later writers get the whole 32-bit values from here; the file has only 16 bits for each.
    state.mapTableWidth = parse(map.field(1));
    state.mapTableHeight = parse(map.field(2));
}

void TDefMake::WriteGenreFile(const CatalogTable& table, const fs::path& path) {
    ByteBuffer out;
    // The record count leads the file but is known only after the loop, so its place is held here
    // and patched before saving.
    const std::size_t countAt = out.reserve16();
    out.u16(0);
    out.text(kGenreNotSet, 40);
    // Starts at 1 for the default record just written: three genre rows give a count of 4, and a
    // table without any still gives 1.
    int32_t count = 1;
    for (const CatalogRow& row : table) {
        if (!inSection(row, "*ComiketGenre")) continue;
        ++count;
        out.u16(parse(row.field(1)));
        out.text(row.field(2), 40);
    }
    out.patchU16(countAt, count);
    saveAtomic(disk_, path, out.data());
}

std::string TDefMake::DateFileBytes(const CatalogTable& table) const {
    std::vector<DateRecord> days;
    for (const CatalogRow& row : table) {
        if (!inSection(row, "*ComiketDate")) continue;
        DateRecord d;
        // Subtracting as unsigned makes an extreme year wrap instead of overflowing a signed
        // value. 2024 gives 24, and 1999 gives -1 after the cast back.
        d.yearSince2000 = static_cast<int32_t>(static_cast<uint32_t>(parse(row.field(1))) - 2000u);
        d.month = parse(row.field(2));
        d.day = parse(row.field(3));
        d.weekday = weekdayOf(row.field(4));
        d.firstCut = parse(row.field(5));
        days.push_back(d);
    }
    // Days keep the table's order. Without a date row the list is empty and no error is raised
    // here, unlike the sections DEF.dat needs.
    return buildDateFile(days);
}

void TDefMake::WriteDateFile(const CatalogTable& table, const fs::path& path) { saveAtomic(disk_, path, DateFileBytes(table)); }

std::optional<std::string> TDefMake::DefinitionOfAnotherCatalog(const fs::path& definitionText) {
    // This replaces the rows of the main table, so a caller must not count on what it held before.
    LoadCatalogTable(definitionText);
    // Both files are built before either is compared, so a missing section throws even when the
    // work tree has neither file. DEF.dat comes first and is the one reported when both differ.
    const std::pair<fs::path, std::string> built[] = {{workTree_.cdata() / kDefFile.fileName(), DefFileBytes(mainTable)},
                                                      {workTree_.dateFile(), DateFileBytes(mainTable)}};
    for (const auto& [file, bytes] : built)
        if (isFileOn(disk_, file) && readFile(disk_, file) != bytes) return pathText(file.filename());
    return std::nullopt;
}

} // namespace vesk
