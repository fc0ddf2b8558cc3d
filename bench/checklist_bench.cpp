// Times the check list export and import on a converted catalog.
//
// usage: checklist_bench VESK_DS [CHECKS] [RUNS]
//   VESK_DS  the data tree of a conversion (e.g. of tools/gen_large_catalog.py's catalog);
//            its CheckList files are replaced by CHECKS checks (default 4000) spread over
//            the days, as the handheld would leave them, with visits and purchases.
// Prints the best and the median time of RUNS runs (default 5) of each job.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchChecks.h"
#include "bench/BenchSupport.h"
#include "cardformat/DataTreeNames.h"
#include "checklist/Form_CheckListToData.h"
#include "checklist/Form_Make_CheckList_For_PC.h"
#include "common/errors.h"
#include "common/FolderLookup.h"
#include "common/text.h"

namespace {

using namespace vesk;
using bench::Clock;

template <class F>
void timeRuns(const char* name, int runs, F&& job) {
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        job();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-8s best %8.1f ms   median %8.1f ms   (%d runs)\n", name, ms.front(), ms[ms.size() / 2], runs);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: checklist_bench VESK_DS [CHECKS] [RUNS]\n");
        return 2;
    }
    const fs::path card = argv[1];
    const int checks = argc > 2 ? std::atoi(argv[2]) : 4000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    try {
        bench::writeChecks(card, checks);
        const fs::path out = fs::temp_directory_path() / "vesk-checklist-bench";
        makeFolders(treeFolder(out, kCheckListFolder));
        NullStatus status;
        bench::AnsweringPrompts prompts("message: ");

        TMake_CheckList_For_PC exporter;
        exporter.Edit1 = card / "";
        exporter.Edit2 = out / "";
        exporter.Edit4 = "0";
        timeRuns("export", runs, [&] { exporter.Button1Click(); });
        std::printf("circle lines %zu, CSV %ju bytes\n", exporter.circleLines.size(),
                    static_cast<uintmax_t>(fs::file_size(out / kExportFileName)));

        // The data tree holds the day tables the import needs, so it serves as the work tree.
        TCheckListToData importer(WorkTree(card), status, prompts);
        importer.Edit1 = out / kExportFileName;
        importer.Edit2 = treeFolder(out, kCheckListFolder);
        timeRuns("import", runs, [&] { importer.Button1Click(); });
        std::printf("lines kept %zu\n", importer.keptLines.size());
        fs::remove_all(out);
    } catch (const VeskError& e) {
        std::fprintf(stderr, "%s: %s\n", e.message().c_str(), e.subject().c_str());
        return 1;
    }
    return 0;
}
