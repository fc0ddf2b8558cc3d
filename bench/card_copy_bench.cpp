// The deployment copy's phases on a real tree: a first copy onto an empty card (plan,
// write, sync), its read-back, and a re-run onto the card that now holds the same bytes
// (plan only: every file compared, nothing written). Prints one line of figures:
//   tree <MB> MB <n> files; copy <s> s; verify <s> s (<p> % of the copy); rerun <s> s, wrote <MB> MB
//
// usage: card_copy_bench WORK_TREE CARD_FOLDER
//   CARD_FOLDER is made (and must not exist, so the first copy writes everything)
#include <chrono>
#include <cstdio>

#include "common/TreeCopy.h"

using namespace vesk;

namespace {
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: card_copy_bench WORK_TREE CARD_FOLDER\n");
        return 2;
    }
    const fs::path work = argv[1], card = argv[2];
    if (fs::exists(card)) {
        std::fprintf(stderr, "%s exists\n", argv[2]);
        return 2;
    }
    try {
        auto start = std::chrono::steady_clock::now();
        const CopyPlan first = planTreeCopy(realDisk(), work, card);
        writePlan(realDisk(), first);
        const double copy = secondsSince(start);

        start = std::chrono::steady_clock::now();
        readBack(realDisk(), first);
        const double verify = secondsSince(start);

        start = std::chrono::steady_clock::now();
        const CopyPlan again = planTreeCopy(realDisk(), work, card);
        writePlan(realDisk(), again);
        readBack(realDisk(), again);
        const double rerun = secondsSince(start);

        std::printf("tree %s MB %zu files; copy %.3f s; verify %.3f s (%.0f %% of the copy); rerun %.3f s, wrote %s MB\n",
                    megabytes(first.bytesToWrite()).c_str(), first.files.size(), copy, verify,
                    copy > 0 ? 100.0 * verify / copy : 0.0, rerun, megabytes(again.bytesToWrite()).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
