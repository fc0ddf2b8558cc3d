// Circle detail and page files of a day: the page index L_Page<d>.dat, the block tops
// L_BlkTop<d>.dat, the circle details C_Info<d>.dat and the full text DataFull/D_Full<d>.dat.
#include <unordered_map>

#include "catalog/Form_DefMake.h"
#include "cardformat/ReadBack.h"
#include "common/bytes.h"
#include "common/AtomicFiles.h"
#include "common/text.h"

namespace vesk {

namespace {

// Progress every 100 rows, with the event pump.
void everyHundred(StatusSink& status, int i) {
    // Row 0 reports as well, so even a short table pumps events once.
    if (i % 100 != 0) return;
    status.progressPosition(i);
    status.eventPump();
}

} // namespace

// Saves one pair of page number and row index wherever the page differs from the row before. Pages
// 5, 5, 6, 5 give (5, 0), (6, 2), (5, 3): a page that comes back gets a second entry. Since
// previous starts at 0, leading rows of page 0 get none.
void TDefMake::WritePageIndex(const fs::path& pagePath) {
    const int rows = static_cast<int>(mainTable.size());
    status_.progressRange(0, rows - 1);
    status_.progressPosition(0);
    ByteBuffer out;
    const std::size_t countAt = out.reserve16();
    int32_t previous = 0;
    int32_t entries = 0;
    for (int i = 0; i < rows; ++i) {
        everyHundred(status_, i);
        const int32_t page = parse(mainTable[static_cast<std::size_t>(i)].field(2));
        if (page == previous) continue;
        out.u16(page);
        out.u16(i);
        previous = page;
        ++entries;
    }
    // The number of entries is known only after the loop, so its place at the head is filled in
    // now.
    out.patchU16(countAt, entries);
    saveAtomic(disk_, pagePath, out.data());
}

// Finds for each block the page, cut and page index entry of its first circle row. It reads the
// page and block files back from disk, so both must be saved beforehand, the page file by
// WritePageIndex from the same table.
void TDefMake::WriteBlockTops(const fs::path& blockPath, const fs::path& blockTopPath, const fs::path& pagePath) {
    const std::vector<uint16_t> pages = readPageNumbers(disk_, pagePath);
    std::unordered_map<uint16_t, uint16_t> lastEntry;  // page number -> last entry with it
    // A later entry overwrites an earlier one: with pages 5, 6, 5, page 5 maps to entry 2.
    for (std::size_t j = 0; j < pages.size(); ++j) lastEntry[pages[j]] = static_cast<uint16_t>(j);

    const std::vector<std::string> blocks = readBlockNames(disk_, blockPath);
    // Every block of a name, in order: a name may stand for several blocks.
    std::unordered_map<std::string, std::vector<std::size_t>> blocksNamed;
    for (std::size_t i = 0; i < blocks.size(); ++i) blocksNamed[blocks[i]].push_back(i);
    struct Top {
        uint16_t page = 0;
        uint16_t cut = 0;
        uint16_t pageIndex = 0;
    };
    std::vector<Top> tops(blocks.size());

    const int rows = static_cast<int>(mainTable.size());
    status_.progressRange(0, rows - 1);
    status_.progressPosition(0);
    for (int r = 0; r < rows; ++r) {
        everyHundred(status_, r);
        const CatalogRow& row = mainTable[static_cast<std::size_t>(r)];
        const auto named = blocksNamed.find(std::string(row.field(6)));  // exact bytes, nothing trimmed
        if (named == blocksNamed.end()) continue;
        for (std::size_t i : named->second) {
            Top& top = tops[i];
            // Page 0 doubles as "not filled yet": the first row with another page number settles
            // the block, and later rows no longer change it.
            if (top.page != 0) continue;
            top.page = static_cast<uint16_t>(parse(row.field(2)));
            top.cut = static_cast<uint16_t>(parse(row.field(3)));
            const auto entry = lastEntry.find(top.page);
            top.pageIndex = entry == lastEntry.end() ? 0 : entry->second;
        }
    }

    ByteBuffer out;
    out.u16(static_cast<uint16_t>(blocks.size()));
    // Every block gets its 6 bytes, zeros when no row names it, so that position i in the file
    // stays block index i.
    for (const Top& top : tops) {
        out.u16(top.page);
        out.u16(top.cut);
        out.u16(top.pageIndex);
    }
    saveAtomic(disk_, blockTopPath, out.data());
}

int TDefMake::WriteCircleInfo(const fs::path& genrePath, const fs::path& infoPath) {
    const std::vector<uint16_t> codes = readGenreCodes(disk_, genrePath);
    std::unordered_map<uint16_t, uint16_t> genreIndex;  // code -> first genre with it
    // emplace keeps the first index when a code occurs twice.
    for (std::size_t i = 0; i < codes.size(); ++i) genreIndex.emplace(codes[i], static_cast<uint16_t>(i));

    const int rows = static_cast<int>(mainTable.size());
    ByteBuffer out;
    // The count, then 332 bytes a row: two 16-bit numbers (4) and the four texts. 1000 rows take
    // 332002 bytes.
    out.data().reserve(2 + static_cast<std::size_t>(rows) * (4 + 34 + 54 + 80 + 160));  // built in one allocation
    out.u16(static_cast<uint16_t>(rows));
    status_.progressRange(0, rows - 1);
    status_.progressPosition(0);
    for (int i = 0; i < rows; ++i) {
        everyHundred(status_, i);
        CatalogRow& row = mainTable[static_cast<std::size_t>(i)];
        out.u16(static_cast<uint16_t>(i));
        // parse needs a number here. WriteFullText, when run afterwards on the same table, prints
        // this "0" too, as field 8 is among those it joins.
        if (isBlank(row.field(8))) row.setField(8, "0");  // kept in the table
        const auto code = static_cast<uint16_t>(parse(row.field(8)));
        const auto found = genreIndex.find(code);
        // A code that the genre file lacks is written as it is, in place of an index.
        out.u16(found == genreIndex.end() ? code : found->second);
        out.text(row.field(11), 34);
        out.text(row.field(12), 54);
        out.text(row.field(13), 80);
        out.text(row.field(15), 160);
    }
    saveAtomic(disk_, infoPath, out.data());
    status_.progressPosition(0);
    return rows;
}

void TDefMake::WriteFullText(int32_t dayTop, const fs::path& fullTextPath) {
    const int rows = static_cast<int>(mainTable.size());
    status_.progressRange(0, rows - 1);
    status_.progressPosition(0);
    std::string text;
    std::size_t bytes = 0;  // every row's bytes, a little more than the text needs
    // 2 bytes for the line end and 12 for the serial with its tab: a 32-bit number takes at most
    // 11 characters, sign included.
    for (const CatalogRow& row : mainTable) bytes += row.byteCount() + 2 + 12;
    text.reserve(bytes);
    for (int i = 0; i < rows; ++i) {
        status_.progressPosition(i);
        const CatalogRow& row = mainTable[static_cast<std::size_t>(i)];
        // Row i of the day has serial dayTop + i, so with a dayTop of 5000 the third row gets
        // 5002.
        text += decimal(static_cast<long long>(i) + dayTop);  // the serial in full
        text += '\t';
        // A row of fewer than 16 cells throws here, before anything is saved.
        text += row.joined(0, 15);
        text += "\r\n";
    }
    saveAtomic(disk_, fullTextPath, text);
}

} // namespace vesk
