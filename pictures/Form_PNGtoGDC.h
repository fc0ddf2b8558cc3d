#pragma once
// TPNGtoGDC: the image conversion job. Converts the catalog's circle cuts into per-day
// folders of GDC pictures and its hall maps into mini maps, large maps and blank files,
// all indexed into one shared palette, then writes SYSTEM/GrpSize.dat and
// SYSTEM/Palette.pal.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cardformat/WorkTree.h"
#include "common/Disk.h"
#include "common/prompts.h"
#include "common/settings.h"
#include "common/status.h"
#include "pictures/DayTable.h"
#include "pictures/GreyPicture.h"
#include "pictures/HallMap.h"
#include "pictures/Palette.h"
#include "pictures/PrepareAhead.h"
#include "pictures/RgbPicture.h"
#include "pictures/SourceIndex.h"

namespace vesk {

namespace fs = std::filesystem;

class TPNGtoGDC {
public:
    // workTree: where the pictures are written and L_Date.dat is read.
    // disk: where the pictures are written (the PNG sources are read from the system's files).
    TPNGtoGDC(WorkTree workTree, StatusSink& status, Prompts& prompts, Disk& disk = realDisk());

    // Worker threads that decode, pad and downscale pictures ahead of the job's own thread
    // (0: every picture is prepared on the job's thread when its turn comes). The output is
    // the same either way.
    unsigned prepareThreads = defaultPrepareThreads();
    static unsigned defaultPrepareThreads();

    // The whole job: circle cuts, hall maps, GrpSize.dat, Palette.pal, from the PDATA and
    // MDATA folders of source.root.
    void Button1Click(const CatalogSource& source);

    // Fills the day table from the work tree's CDATA/L_Date.dat.
    void DayStart_Load();
    // Converts sourceFolder/currentFileName into outputFolder (same name, the cut page's ending).
    void CircleCut_Convert();
    // The three mini map files of a day, then the three large maps and blank files.
    void MapMini_Convert(int day);
    void MapLarge_Convert(int day);

    // Job state shared by the conversion methods.
    fs::path sourceFolder;
    std::string currentFileName;
    fs::path outputFolder;
    DayTable days;
    Palette palette;
    int32_t MaxPixels = 0;
    int32_t MaxFileSize = 0;

    const WorkTree& workTree() const { return workTree_; }

    // Codes indices into a GDC file saved in one piece; raises MaxFileSize.
    void Gdc_Save(int width, int height, const std::vector<uint8_t>& indices, const fs::path& path);

    // Four-digit file name of circle cut n: "0002.png".
    static std::string cutFileName(int n, const char* extension);

private:
    struct CutStep {
        int number = 0;
        int beginsDay = 0;          // day (1-based) whose folder starts here, 0 for none
        bool convert = false;       // a file exists and belongs to a begun day
        fs::path input;
    };
    // A picture made ready for indexing, on a worker thread when there are any: a circle
    // cut (a grey page stays grey), a mini map or a large map.
    using PreparedPicture = std::variant<GreyPicture, RgbPicture, MiniMapPicture>;
    using PictureQueue = PrepareAhead<PreparedPicture>;
    // The real path of a name in the source folder of a pass.
    using SourcePaths = std::function<fs::path(const std::string&)>;

    void resetPictures();
    // Counting pass and the steps of the circle-cut pass; submits the cuts' preparation.
    std::vector<CutStep> planCircleCuts(PictureQueue& queue, const fs::path& sourceRoot, int& skipped);
    // The days whose hall maps are converted; submits the maps' preparation.
    std::vector<int> planHallMaps(PictureQueue& queue, const fs::path& sourceRoot);
    void convertCircleCuts(PictureQueue& queue, const std::vector<CutStep>& steps, int skipped);
    void convertHallMaps(PictureQueue& queue, const fs::path& sourceRoot, const std::vector<int>& days);
    // Submits the preparation of a day's three mini maps, or of its three large maps.
    static void submitMiniMaps(PictureQueue& queue, int day, const SourcePaths& paths);
    static void submitLargeMaps(PictureQueue& queue, int day, const SourcePaths& paths);
    // Takes them in the same order and writes their files.
    void writeMiniMaps(PictureQueue& queue, int day);
    void writeLargeMaps(PictureQueue& queue, int day);
    // Index grid, MaxPixels, GDC file: the steps after a picture's own preparation.
    void finishPicture(int width, int height, const std::vector<uint8_t>& grid, const fs::path& gdcPath);
    void finishCircleCut(const PreparedPicture& prepared);
    static PreparedPicture prepareCut(const fs::path& input);
    // Most prepared pictures waiting or in the making at a time.
    std::size_t picturesAhead() const { return 2 * static_cast<std::size_t>(prepareThreads) + 2; }
    // The real path of a name in the source folder (case-insensitive), or the name as given.
    fs::path sourcePath(const std::string& name);
    // The listing of the source folder, made once per folder.
    const SourceIndex& sourceIndex();

    WorkTree workTree_;
    StatusSink& status_;
    Prompts& prompts_;
    Disk& disk_;
    std::optional<SourceIndex> index_;
    fs::path indexFolder_;
};

} // namespace vesk
