// TDefMake: the catalog conversion, every data file of the work tree in its fixed order.
#include "catalog/Form_DefMake.h"

#include "cardformat/DataTreeNames.h"
#include "common/AtomicFiles.h"
#include "common/FolderLookup.h"
#include "common/text.h"

namespace vesk {

// Status, prompts and disk are kept as references and must outlive this object; the work tree is
// its own copy.
TDefMake::TDefMake(WorkTree workTree, StatusSink& status, Prompts& prompts, Disk& disk)
    : workTree_(std::move(workTree)), status_(status), prompts_(prompts), disk_(disk) {}

void TDefMake::Button1Click(const CatalogSource& catalog) {
    const fs::path cdata = workTree_.cdata();
    const fs::path checkList = workTree_.checkList();
    const fs::path dataFull = workTree_.dataFull();
    const fs::path blockPath = cdata / kBlockFile.fileName();
    // Source names are found whatever their letter case on the mounted disc.
    auto source = [&](const std::string& tail) {
        // With catalog number 99 and tail "MAP.TXT" the name looked up is CDATA/C99MAP.TXT.
        return resolveSource(disk_, catalog.root, "CDATA/C" + catalog.number + tail);
    };

    status_.log("DEFデータ作成開始");
    LoadCatalogTable(source("MAP.TXT"));
    // The block file comes first because the position writer is given its path, and so are later
    // steps. Both need the layout rows, which the next load replaces.
    WriteBlockFile(mainTable, blockPath);
    WriteMapPosFile(mainTable, blockPath, cdata / kMapPosFile.fileName());

    LoadCatalogTable(source("DEF.TXT"));
    WriteDefFile(mainTable, cdata / kDefFile.fileName());
    WriteGenreFile(mainTable, cdata / kGenreFile.fileName());
    WriteMapFile(mainTable, cdata / kMapNameFile.fileName());
    WriteAreaFile(mainTable, cdata / kAreaFile.fileName());
    WriteAreaWideFile(mainTable, cdata / kWideAreaFile.fileName());
    // Must follow the map and area writers: it is handed their files, and it looks up map keys
    // that WriteMapFile left in the run state.
    WriteBlockAreaFile(mainTable, workTable, blockPath, cdata / kMapNameFile.fileName(), cdata / kAreaFile.fileName(),
                       cdata / kBlockAreaFile.fileName());
    WriteDateFile(mainTable, cdata / kDateFile.fileName());

    status_.log("サークルデータ作成開始");
    // Clearing the totals lets one object run a second conversion without adding to the first
    // one's numbers.
    state.circleTotal = 0;
    state.dayTops.assign(kCatalogDays, 0);
    state.dayCircleCounts.assign(kCatalogDays, 0);
    state.largestList = 0;
    state.daysConverted = 0;

    for (int d = 1; d <= kCatalogDays; ++d) {
        const std::string day = decimal(d);
        const fs::path circleFile = source("ROM" + day + ".TXT");
        if (!isFileOn(disk_, circleFile)) continue;  // a day without a file is skipped

        status_.log("サークルデータ (" + day + "日目) 作成開始");
        LoadCircleTable(circleFile);
        const fs::path pagePath = cdata / pageIndexName(d);
        WritePageIndex(pagePath);
        WriteBlockTops(blockPath, cdata / blockTopsName(d), pagePath);
        // The day's top is the number of circles in the days before it. With 100 circles on day 1
        // and 80 on day 3, day 2 missing, day 3 starts at 100, the slot of day 2 stays 0 and the
        // total ends at 180.
        const int32_t dayTop = state.circleTotal;
        state.dayTops[d - 1] = dayTop;
        const int count = WriteCircleList(d, dayTop, cdata, blockPath);
        state.dayCircleCounts[d - 1] = count;
        WriteFullText(dayTop, dataFull / fullTextName(d));
        state.circleTotal += count;
        WriteCheckFile(mainTable, checkList / checkFileName(d));
        WriteMemoFile(mainTable, checkList / memoFileName(d));
        WritePurchaseFile(mainTable, checkList / purchaseFileName(d));
        // Raised only after WriteCircleList, which takes 0 here as the sign of the run's first
        // day, even if that is day 2.
        state.daysConverted += 1;
        WriteCircleInfo(cdata / kGenreFile.fileName(), cdata / circleInfoName(d));
    }

    // Runs once after the last day, also when no day had a file.
    FinishCircleFiles();
}

} // namespace vesk
