#pragma once
// TDefMake: the catalog converter. Reads the catalog text tables and writes the binary
// data tree (event definitions, hall layout, circle lists and details, empty check files).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CatalogTable.h"
#include "cardformat/DataTreeNames.h"
#include "cardformat/WorkTree.h"
#include "common/Disk.h"
#include "common/prompts.h"
#include "common/settings.h"
#include "common/status.h"

namespace vesk {

namespace fs = std::filesystem;

// Values one writer leaves for a later one within a conversion run.
struct RunState {
    // Per-day accumulators (slot d-1 for day d).
    int32_t circleTotal = 0;
    std::vector<int32_t> dayTops = std::vector<int32_t>(kCatalogDays, 0);
    std::vector<int32_t> dayCircleCounts = std::vector<int32_t>(kCatalogDays, 0);
    int32_t daysConverted = 0;
    int32_t largestList = 0;
    // Set by WriteDefFile: full parsed values of the "*mapTableInfo" row.
    int32_t mapTableWidth = 0;
    int32_t mapTableHeight = 0;
    // Hall layout state: the space position table, the map key list and the area list.
    // Space position table (WriteMapPosFile): per hall layout row, in table order, the low
    // 16 bits of its parsed block index, space number, x, y and space layout code.
    struct SpacePosition {
        uint16_t block = 0;
        uint16_t space = 0;
        uint16_t x = 0;
        uint16_t y = 0;
        uint16_t layout = 0;
    };
    std::vector<SpacePosition> spacePositions;
    // Map key list (WriteMapFile): the "*ComiketMap" keys, trailing blanks removed, not cut.
    std::vector<std::string> mapKeys;
    // Area list (WriteBlockAreaFile): per "*ComiketArea" row, its map index (position of its
    // map key in the map key list, the last match, 0 without one) and its block list.
    struct Area {
        int32_t mapIndex = 0;
        std::string blocks;
    };
    std::vector<Area> areas;
    // Day numbers WriteCircleList wrote in this run, in order. WriteCircleList starts the
    // list afresh for the first day of a run (while days converted is still 0);
    // FinishCircleFiles uses it to place the days of L_DayTop.dat when a day is missing.
    std::vector<int> daysWritten;
};

class TDefMake {
public:
    // workTree: where every data file is written.
    // disk: where the catalog texts are read and the work tree is written.
    TDefMake(WorkTree workTree, StatusSink& status, Prompts& prompts, Disk& disk = realDisk());

    // The catalog conversion: every data file of the work tree, in the run's order, from the
    // catalog texts catalog.root/CDATA/C<catalog.number>*.TXT.
    void Button1Click(const CatalogSource& catalog);

    const WorkTree& workTree() const { return workTree_; }

    // Whether the definition text (C??DEF.TXT, loaded into the main table) is of another
    // catalog than the work tree's data part: its DEF.dat and L_Date.dat built in memory
    // differ from the work tree's. Returns the first file that differs; a file the work tree
    // lacks is not compared. Field errors throw as the conversion's do.
    std::optional<std::string> DefinitionOfAnotherCatalog(const fs::path& definitionText);

    // Readers (always load into the main table); return the number of rows.
    int LoadCatalogTable(const fs::path& path);
    int LoadCircleTable(const fs::path& path);

    // Event definition files, and their bytes as they would be written.
    std::string DefFileBytes(const CatalogTable& table) const;
    std::string DateFileBytes(const CatalogTable& table) const;
    void WriteDefFile(const CatalogTable& table, const fs::path& path);
    void WriteGenreFile(const CatalogTable& table, const fs::path& path);
    void WriteDateFile(const CatalogTable& table, const fs::path& path);

    // Hall layout files.
    void WriteBlockFile(const CatalogTable& table, const fs::path& blockPath);
    void WriteMapPosFile(CatalogTable& table, const fs::path& blockPath, const fs::path& mapPosPath);
    void WriteMapFile(const CatalogTable& table, const fs::path& path);
    void WriteAreaFile(const CatalogTable& table, const fs::path& path);
    void WriteAreaWideFile(const CatalogTable& table, const fs::path& path);
    void WriteBlockAreaFile(const CatalogTable& table, CatalogTable& work, const fs::path& blockPath,
                            const fs::path& mapPath, const fs::path& areaPath,
                            const fs::path& blockAreaPath);

    // Circle list files.
    int WriteCircleList(int day, int32_t dayTop, const fs::path& outputFolder, const fs::path& blockPath);
    void FinishCircleFiles();

    // Circle detail and page files.
    void WritePageIndex(const fs::path& pagePath);
    void WriteBlockTops(const fs::path& blockPath, const fs::path& blockTopPath, const fs::path& pagePath);
    int WriteCircleInfo(const fs::path& genrePath, const fs::path& infoPath);
    void WriteFullText(int32_t dayTop, const fs::path& fullTextPath);

    // Empty handheld check files (formats in cardformat/CheckFiles.h).
    void WriteCheckFile(const CatalogTable& table, const fs::path& path);
    void WriteMemoFile(const CatalogTable& table, const fs::path& path);
    void WritePurchaseFile(const CatalogTable& table, const fs::path& path);

    CatalogTable mainTable;
    CatalogTable workTable;
    // The file loaded last into the main table; errors about its fields name it.
    fs::path mainTableSource;
    RunState state;

private:
    WorkTree workTree_;
    StatusSink& status_;
    Prompts& prompts_;
    Disk& disk_;
};

} // namespace vesk
