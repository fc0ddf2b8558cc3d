// Data conversion benchmark: runs the catalog conversion (every data file of the work tree)
// on a catalog's CDATA text tables, made by tools/gen_large_catalog.py, and reports the
// wall and processor time of each run and the peak memory.
//
// usage: data_bench SOURCE_ROOT [--number NN] [--repeat N] [--keep]
//   SOURCE_ROOT  folder holding CDATA
//   --number NN  catalog number (default 90)
//   --repeat N   conversions in a row into the same work tree (default 3)
//   --keep       keep the temporary work tree and print its path
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"
#include "catalog/Form_DefMake.h"
#include "common/errors.h"
#include "common/status.h"

namespace fs = std::filesystem;
using vesk::bench::Clock;
using vesk::bench::cpuSeconds;
using vesk::bench::peakKiB;

namespace {

// Counts event pumps, to show how often the window would get to repaint.
class CountingStatus : public vesk::NullStatus {
public:
    void eventPump() override { ++pumps; }
    long pumps = 0;
};

long long treeBytes(const fs::path& dir) {
    long long total = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) total += static_cast<long long>(e.file_size());
    return total;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: data_bench SOURCE_ROOT [--number NN] [--repeat N] [--keep]\n");
        return 2;
    }
    const fs::path source = argv[1];
    std::string number = "90";
    int repeat = 3;
    bool keep = false;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--number") && i + 1 < argc) number = argv[++i];
        else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc) repeat = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--keep")) keep = true;
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }

    const fs::path program = fs::temp_directory_path() / ("data_bench_" + std::to_string(::getpid()));
    for (const fs::path& folder : vesk::WorkTree(program / "DATA").convertedFolders()) fs::create_directories(folder);

    CountingStatus status;
    vesk::bench::AnsweringPrompts prompts("message: ");
    vesk::TDefMake job(vesk::WorkTree(program / "DATA"), status, prompts);
    const vesk::CatalogSource catalog{source, number};
    int failed = 0;
    for (int r = 0; r < repeat; ++r) {
        status.pumps = 0;
        const double cpu0 = cpuSeconds();
        const auto t0 = Clock::now();
        try {
            job.Button1Click(catalog);
        } catch (const vesk::VeskError& e) {
            std::fprintf(stderr, "conversion failed: %s\n", e.what());
            failed = 1;
            break;
        }
        const double wall = vesk::bench::seconds(Clock::now() - t0);
        std::printf("run %d: %.3f s wall, %.3f s cpu, %ld event pumps, %d days, %d circles\n", r + 1, wall,
                    cpuSeconds() - cpu0, status.pumps, job.state.daysConverted, job.state.circleTotal);
    }
    std::printf("work tree: %.1f MiB written\n", static_cast<double>(treeBytes(program / "DATA")) / (1024.0 * 1024.0));
    std::printf("peak memory: %ld KiB\n", peakKiB());
    if (keep) std::printf("kept: %s\n", program.string().c_str());
    else fs::remove_all(program);
    return failed;
}
