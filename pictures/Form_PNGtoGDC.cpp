/*
 * Runs the picture job in two stages: planning lists the sources and submits their preparation to
 * a queue, then conversion takes the results, indexes them and writes the files. Submitted work
 * holds only file paths; the palette, the maxima and the output folder are used on the job's own
 * thread. Button1Click plans cuts and maps before converting either, while MapMini_Convert and
 * MapLarge_Convert handle one day without workers. Pictures must be taken in the order they were
 * submitted, because a taken picture carries no name.
 */
#include "pictures/Form_PNGtoGDC.h"

#include <algorithm>
#include <thread>

#include "cardformat/DataTreeNames.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"
#include "common/text.h"
#include "pictures/CircleCut.h"
#include "pictures/GdcCodec.h"
#include "pictures/PictureFiles.h"

namespace vesk {

namespace {
constexpr int kFirstCut = 2;
constexpr int kLastCut = 1800;
constexpr int kLastMapDay = 3;
} // namespace

TPNGtoGDC::TPNGtoGDC(WorkTree workTree, StatusSink& status, Prompts& prompts, Disk& disk)
    : workTree_(std::move(workTree)), status_(status), prompts_(prompts), disk_(disk) {}

// Three zeros go in front and the last four characters are kept: 2 gives "0002", 1800 gives
// "0001800" and then "1800". n must lie in 0 to 9999, as a fifth digit would be cut off.
std::string TPNGtoGDC::cutFileName(int n, const char* extension) {
    const std::string digits = "000" + std::to_string(n);
    return digits.substr(digits.size() - 4) + extension;
}

// hardware_concurrency may return 0 when the count is unknown, and 0 here would mean no workers at
// all.
unsigned TPNGtoGDC::defaultPrepareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

void TPNGtoGDC::DayStart_Load() { days = loadDayTable(workTree_.dateFile()); }

void TPNGtoGDC::resetPictures() {
    palette.reset();
    MaxPixels = 0;
    MaxFileSize = 0;
}

// The listing is a snapshot: files added later are not found until index_ is reset or sourceFolder
// changes. The next call then builds a new object, so don't hold the returned reference across
// such a change.
const SourceIndex& TPNGtoGDC::sourceIndex() {
    if (!index_ || indexFolder_ != sourceFolder) {
        index_.emplace(sourceFolder);
        indexFolder_ = sourceFolder;
    }
    return *index_;
}

fs::path TPNGtoGDC::sourcePath(const std::string& name) {
    if (auto found = sourceIndex().find(name)) return *found;
    return sourceFolder / pathFromText(name);
}

// indices must hold width * height bytes, the number gdcEncode reads. If saving throws,
// MaxFileSize keeps its old value.
void TPNGtoGDC::Gdc_Save(int width, int height, const std::vector<uint8_t>& indices, const fs::path& path) {
    const std::string bytes = gdcEncode(width, height, indices.data());
    saveAtomic(disk_, path, bytes);
    if (static_cast<int64_t>(bytes.size()) > MaxFileSize) MaxFileSize = static_cast<int32_t>(bytes.size());
}

void TPNGtoGDC::finishPicture(int width, int height, const std::vector<uint8_t>& grid, const fs::path& gdcPath) {
    const int64_t pixels = static_cast<int64_t>(width) * height;
    if (pixels > MaxPixels) MaxPixels = static_cast<int32_t>(pixels);
    Gdc_Save(width, height, grid, gdcPath);
}

// outputFolder and currentFileName must be set before this call, since the output path is built
// from them. Indexing happens here and not in prepareCut because it uses the shared palette.
void TPNGtoGDC::finishCircleCut(const PreparedPicture& prepared) {
    status_.eventPump();
    const fs::path gdcPath = outputFolder / pathFromText(currentFileName).replace_extension(std::string(kCutPageSuffix));
    if (const GreyPicture* grey = std::get_if<GreyPicture>(&prepared))
        finishPicture(grey->width, grey->height, indexGrid(*grey, palette), gdcPath);
    else {
        const RgbPicture& rgb = std::get<RgbPicture>(prepared);
        finishPicture(rgb.width, rgb.height, indexGrid(rgb, palette), gdcPath);
    }
}

TPNGtoGDC::PreparedPicture TPNGtoGDC::prepareCut(const fs::path& input) {
    return std::visit([](auto&& cut) -> PreparedPicture { return std::move(cut); }, prepareCircleCutKeepingGrey(input));
}

void TPNGtoGDC::CircleCut_Convert() { finishCircleCut(prepareCut(sourcePath(currentFileName))); }

std::vector<TPNGtoGDC::CutStep> TPNGtoGDC::planCircleCuts(PictureQueue& queue, const fs::path& sourceRoot, int& skipped) {
    sourceFolder = resolveSource(sourceRoot, "PDATA");
    index_.reset();  // list the folder afresh for this job
    const SourceIndex& index = sourceIndex();

    // Counting pass: the progress maximum and the highest number present.
    int count = 0;
    int highest = 0;
    for (int n = kFirstCut; n <= kLastCut; ++n) {
        if (index.find(cutFileName(n, ".png"))) {
            ++count;
            highest = n;
        }
    }
    status_.progressRange(0, count);

    // The steps of the conversion pass in order: where each day's folder begins and which
    // cuts are converted. Cuts met before any day has begun belong to no folder and are
    // skipped.
    std::vector<CutStep> steps;
    // nextDay is both the number of days begun and the table index of the next one. With starts 2
    // and 601, cut 2 opens day 1 and cut 601 opens day 2. Just that next entry is compared and n
    // passes each number once, so an entry opens its day only if the starts rise strictly from 2.
    int nextDay = 0;
    skipped = 0;
    for (int n = kFirstCut; n <= highest; ++n) {
        CutStep step;
        step.number = n;
        if (nextDay < days.dayCount() && n == days.dayStart[static_cast<std::size_t>(nextDay)])
            step.beginsDay = ++nextDay;
        if (auto found = index.find(cutFileName(n, ".png"))) {
            if (nextDay == 0) {
                ++skipped;
            } else {
                step.convert = true;
                step.input = *found;
            }
        }
        // A day start is kept even when its own PNG is absent, so the day's folder is still made.
        if (step.beginsDay || step.convert) steps.push_back(std::move(step));
    }
    // One submission per convert step, in step order, to match the single take per convert step in
    // convertCircleCuts. The path is copied into the lambda, which may run on a worker.
    for (const CutStep& step : steps)
        if (step.convert) queue.submit([input = step.input] { return prepareCut(input); });
    return steps;
}

void TPNGtoGDC::convertCircleCuts(PictureQueue& queue, const std::vector<CutStep>& steps, int skipped) {
    int converted = 0;
    for (const CutStep& step : steps) {
        if (step.beginsDay) {
            outputFolder = workTree_.pdata(step.beginsDay);
            disk_.makeFolders(outputFolder);
        }
        if (!step.convert) continue;
        currentFileName = cutFileName(step.number, ".png");
        finishCircleCut(queue.take());
        ++converted;
        if (converted % 10 == 0) {
            status_.progressPosition(converted);
            status_.eventPump();
        }
    }
    if (skipped > 0)
        status_.log("どの日にも属さないサークルカット " + decimal(skipped) +
                    " 件は変換しませんでした (最初の日の開始番号より前の番号)");
}

void TPNGtoGDC::submitMiniMaps(PictureQueue& queue, int day, const SourcePaths& paths) {
    for (const char* part : kHallParts) {
        const fs::path map = paths("MAP" + std::to_string(day) + part + ".png");
        queue.submit([map]() -> PreparedPicture { return prepareMiniMap(map); });
    }
}

void TPNGtoGDC::submitLargeMaps(PictureQueue& queue, int day, const SourcePaths& paths) {
    for (const char* part : kHallParts) {
        const std::string name = std::to_string(day) + part + ".png";
        const fs::path map = paths("MAP" + name);
        const fs::path overlay = paths("GNR" + name);
        queue.submit([map, overlay]() -> PreparedPicture { return prepareLargeMap(map, overlay); });
    }
}

// std::get throws if the queue yields another kind of picture, a sign that takes and submissions
// no longer match. Mini maps bypass finishPicture, so they count toward neither MaxPixels nor
// MaxFileSize.
void TPNGtoGDC::writeMiniMaps(PictureQueue& queue, int day) {
    for (const char* part : kHallParts) {
        currentFileName = "MAP" + std::to_string(day) + part + ".png";
        const MiniMapPicture mini = std::get<MiniMapPicture>(queue.take());
        status_.eventPump();
        const std::vector<uint8_t> grid = miniMapIndices(mini.grid, palette);
        saveAtomic(disk_, outputFolder / kMiniMapFile.fileName(day, 0, part),
                   miniMapFile(mini.areaWidth, mini.areaHeight, grid.data()));
    }
}

void TPNGtoGDC::writeLargeMaps(PictureQueue& queue, int day) {
    for (const char* part : kHallParts) {
        currentFileName = std::to_string(day) + part + ".png";
        const RgbPicture large = std::get<RgbPicture>(queue.take());
        status_.eventPump();
        finishPicture(large.width, large.height, indexGrid(large, palette),
                      outputFolder / kMapPictureFile.fileName(day, 0, part));
        saveAtomic(disk_, outputFolder / kMapBlankFile.fileName(day, 0, part), blankFile(large.width, large.height));
    }
}

// The caller must have set sourceFolder and outputFolder, which Button1Click otherwise does
// through convertHallMaps.
void TPNGtoGDC::MapMini_Convert(int day) {
    PictureQueue queue(0);
    submitMiniMaps(queue, day, [this](const std::string& name) { return sourcePath(name); });
    writeMiniMaps(queue, day);
}

void TPNGtoGDC::MapLarge_Convert(int day) {
    PictureQueue queue(0);
    submitLargeMaps(queue, day, [this](const std::string& name) { return sourcePath(name); });
    writeLargeMaps(queue, day);
}

std::vector<int> TPNGtoGDC::planHallMaps(PictureQueue& queue, const fs::path& sourceRoot) {
    const fs::path folder = resolveSource(sourceRoot, "MDATA");
    // This pass has its own listing because it runs before the cuts are converted, while
    // sourceFolder still names PDATA. paths refers to these locals, so it must not outlive the
    // call; the queued work gets finished paths instead.
    const SourceIndex index(folder);
    const SourcePaths paths = [&](const std::string& name) { return index.find(name).value_or(folder / pathFromText(name)); };
    std::vector<int> mapDays;
    for (int day = 1; day <= kLastMapDay; ++day) {
        // The first hall part decides for the whole day: without it the day is left out and the
        // next one is tried; with it, every part is submitted, listed or not.
        if (!index.find("MAP" + std::to_string(day) + kHallParts[0] + ".png")) continue;
        mapDays.push_back(day);
        submitMiniMaps(queue, day, paths);
        submitLargeMaps(queue, day, paths);
    }
    return mapDays;
}

// Expects the cuts to have been taken from the queue already and mapDays to be what planHallMaps
// returned for it.
void TPNGtoGDC::convertHallMaps(PictureQueue& queue, const fs::path& sourceRoot, const std::vector<int>& mapDays) {
    sourceFolder = resolveSource(sourceRoot, "MDATA");
    outputFolder = workTree_.mdata();
    index_.reset();
    for (int day : mapDays) {
        writeMiniMaps(queue, day);
        writeLargeMaps(queue, day);
    }
}

void TPNGtoGDC::Button1Click(const CatalogSource& source) {
    DayStart_Load();
    resetPictures();
    status_.log("サークルカット作成開始");

    // Every picture of the job, circle cuts then hall maps, is prepared ahead in the order
    // this thread takes them, so the workers go on from the last cuts to the first maps.
    PictureQueue queue(prepareThreads, picturesAhead());
    int skipped = 0;
    const std::vector<CutStep> cuts = planCircleCuts(queue, source.root, skipped);
    const std::vector<int> mapDays = planHallMaps(queue, source.root);

    convertCircleCuts(queue, cuts, skipped);
    // Cuts and maps get separate pixel maxima in GrpSize.dat, so the first is put aside before
    // MaxPixels restarts at 0. MaxFileSize runs on over both.
    const int32_t cutMaxPixels = MaxPixels;

    status_.progressPosition(0);
    status_.log("ホールマップ作成開始");
    MaxPixels = 0;
    convertHallMaps(queue, source.root, mapDays);

    if (palette.approximated() > 0)
        status_.log("パレットが 255 色を超えたため、" + decimal(static_cast<long long>(palette.approximated())) +
                    " 画素を最も近い色で表しました");
    // Both files wait until every picture has been indexed and saved, because the palette and the
    // maxima can change up to then.
    const fs::path system = workTree_.system();
    saveAtomic(disk_, system / kGrpSizeFile.fileName(), grpSizeFile(cutMaxPixels, MaxPixels, MaxFileSize));
    saveAtomic(disk_, system / kPaletteFile.fileName(), palette.fileBytes());
    prompts_.beep();
}

} // namespace vesk
