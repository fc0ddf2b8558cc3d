// Image conversion benchmark: runs the image job on a catalog's PDATA/MDATA pictures (made
// by tools/gen_large_pictures.py) and reports pages per second, the share of the circle-cut
// time spent decoding PNG, and the peak memory.
//
// usage: image_bench SOURCE_ROOT [--days N] [--keep]
//   SOURCE_ROOT  folder holding PDATA (and MDATA)
//   --days N     number of convention days the cuts are split into (default 3)
//   --keep       keep the temporary work tree and print its path
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "cardformat/DataTreeNames.h"
#include "common/bytes.h"
#include "common/AtomicFiles.h"
#include "pictures/CircleCut.h"
#include "pictures/GdcCodec.h"
#include "pictures/Palette.h"
#include "pictures/Form_PNGtoGDC.h"
#include "pictures/PngLoad.h"

namespace fs = std::filesystem;
using vesk::bench::Clock;
using vesk::bench::cpuSeconds;
using vesk::bench::peakKiB;
using vesk::bench::seconds;

namespace {

// Notes when the job moves from circle cuts to hall maps.
class TimingStatus : public vesk::NullStatus {
public:
    void log(const std::string& line) override {
        if (line == "ホールマップ作成開始") {
            mapsStart = Clock::now();
            mapsStartCpu = cpuSeconds();
        }
        lines.push_back(line);
    }
    Clock::time_point mapsStart{};
    double mapsStartCpu = 0;
    std::vector<std::string> lines;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: image_bench SOURCE_ROOT [--days N] [--keep]\n");
        return 2;
    }
    const fs::path source = argv[1];
    int dayCount = 3;
    bool keep = false;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--days") && i + 1 < argc) dayCount = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--keep")) keep = true;
    }

    // The cut numbers present, to split them into days and for the decode-only pass.
    std::vector<fs::path> cuts;
    std::vector<int> numbers;
    for (int n = 2; n <= 1800; ++n) {
        const fs::path p = source / "PDATA" / vesk::TPNGtoGDC::cutFileName(n, ".png");
        if (fs::exists(p)) {
            cuts.push_back(p);
            numbers.push_back(n);
        }
    }
    if (cuts.empty()) {
        std::fprintf(stderr, "no circle cuts in %s/PDATA\n", source.c_str());
        return 1;
    }

    const fs::path program = fs::temp_directory_path() / ("vesk-image-bench-" + std::to_string(::getpid()));
    const fs::path work = program / "DATA";
    const vesk::WorkTree tree(work);
    for (const fs::path& folder : {tree.cdata(), tree.mdata(), tree.system()}) fs::create_directories(folder);
    vesk::ByteBuffer dates;
    dates.u16(dayCount);
    for (int d = 0; d < dayCount; ++d) {
        dates.bytes(std::string("\x19\x08\x0F\x04", 4));
        dates.u16(numbers[numbers.size() * static_cast<std::size_t>(d) / static_cast<std::size_t>(dayCount)]);
    }
    vesk::saveAtomic(vesk::realDisk(), tree.dateFile(), dates.data());

    std::uintmax_t pngBytes = 0;
    for (const fs::path& p : cuts) pngBytes += fs::file_size(p);

    // The whole job.
    TimingStatus status;
    vesk::bench::AnsweringPrompts prompts(nullptr);
    vesk::TPNGtoGDC job(vesk::WorkTree(program / "DATA"), status, prompts);
    const long rssBefore = peakKiB();
    const Clock::time_point start = Clock::now();
    const double startCpu = cpuSeconds();
    job.Button1Click(vesk::CatalogSource{source, {}});
    const Clock::time_point end = Clock::now();
    const double endCpu = cpuSeconds();
    const long rssJob = peakKiB();
    const double cutSeconds = seconds(status.mapsStart - start);
    const double mapSeconds = seconds(end - status.mapsStart);
    const double cutCpu = status.mapsStartCpu - startCpu;
    const double mapCpu = endCpu - status.mapsStartCpu;

    std::uintmax_t gdcBytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(work))
        if (vesk::isCutPageName(e.path().lexically_relative(work).generic_string())) gdcBytes += fs::file_size(e.path());

    // Decode only: reading and decoding every cut, nothing else.
    Clock::time_point t = Clock::now();
    double tCpu = cpuSeconds();
    for (const fs::path& p : cuts) {
        const vesk::RgbPicture pic = vesk::Png_Load(p);
        if (pic.width == 0) return 1;
    }
    const double decodeSeconds = seconds(Clock::now() - t);
    const double decodeCpu = cpuSeconds() - tCpu;

    // Decode and prepare (pad, halve, pad): the part that could run ahead on other threads.
    t = Clock::now();
    tCpu = cpuSeconds();
    for (const fs::path& p : cuts) {
        const vesk::RgbPicture pic = vesk::prepareCircleCut(p);
        if (pic.width == 0) return 1;
    }
    const double prepareSeconds = seconds(Clock::now() - t);
    const double prepareCpu = cpuSeconds() - tCpu;

    // Index grid and GDC coding in memory, on the prepared first page repeated.
    const vesk::RgbPicture first = vesk::prepareCircleCut(cuts.front());
    vesk::Palette palette;
    std::size_t coded = 0;
    tCpu = cpuSeconds();
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const std::vector<uint8_t> grid = vesk::indexGrid(first, palette);
        coded += vesk::gdcEncode(first.width, first.height, grid.data()).size();
    }
    const double indexCpu = cpuSeconds() - tCpu;

    const double pages = static_cast<double>(cuts.size());
    std::printf("circle-cut pages         %zu (%.1f MB of PNG, %.1f MB of GDC)\n", cuts.size(), pngBytes / 1e6, gdcBytes / 1e6);
    std::printf("                         wall clock                       processor time\n");
    std::printf("circle-cut pass          %6.2f s %6.1f pages/s %5.1f ms/page  %6.2f s %6.1f pages/s %5.1f ms/page\n",
                cutSeconds, pages / cutSeconds, 1000 * cutSeconds / pages, cutCpu, pages / cutCpu, 1000 * cutCpu / pages);
    std::printf("decode only              %6.2f s %5.0f%% of the pass %5.1f ms/page  %6.2f s %5.0f%% of the pass %5.1f ms/page\n",
                decodeSeconds, 100 * decodeSeconds / cutSeconds, 1000 * decodeSeconds / pages, decodeCpu,
                100 * decodeCpu / cutCpu, 1000 * decodeCpu / pages);
    std::printf("decode + pad + halve     %6.2f s %5.0f%% of the pass %5.1f ms/page  %6.2f s %5.0f%% of the pass %5.1f ms/page\n",
                prepareSeconds, 100 * prepareSeconds / cutSeconds, 1000 * prepareSeconds / pages, prepareCpu,
                100 * prepareCpu / cutCpu, 1000 * prepareCpu / pages);
    std::printf("index + code, in memory                                    %6.2f s %5.0f%% of the pass %5.1f ms/page\n",
                indexCpu, 100 * indexCpu / cutCpu, 1000 * indexCpu / pages);
    if (coded == 0) return 1;
    std::printf("hall map pass            %6.2f s                           %6.2f s\n", mapSeconds, mapCpu);
    std::printf("palette colours          %d (%llu pixels approximated)\n", job.palette.count(),
                static_cast<unsigned long long>(job.palette.approximated()));
    std::printf("peak memory              %.1f MB (%.1f MB before the job)\n", rssJob / 1024.0, rssBefore / 1024.0);
    if (keep)
        std::printf("work tree kept in        %s\n", work.c_str());
    else
        fs::remove_all(program);
    return 0;
}
