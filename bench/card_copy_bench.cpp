// The deployment copy's phases on a real tree: a first copy onto an empty card as the run
// makes it (plan, write in pieces each made to reach the device one piece behind, the last
// one awaited before the rename, the volume's sync), its read-back, a re-run onto the card
// that now holds the same bytes (plan only: every file compared, nothing written), and, for
// the cost of the write-behind, the same first copy (measured first) into a second folder
// with the pieces written unsynced and one volume sync at the end. Prints one line:
//   tree <MB> MB <n> files; copy <s> s; verify <s> s (<p> % of the copy); rerun <s> s, wrote <MB> MB;
//   unsynced copy <s> s (syncs <p> %)
// On /dev/shm a sync costs nothing: measure the syncs' cost on a real file system (an ext4
// image on a loop device, tools/throttled_card.sh without its limit).
//
// usage: card_copy_bench WORK_TREE CARD_FOLDER
//   CARD_FOLDER and CARD_FOLDER-unsynced are made (and must not exist, so the first copies
//   write everything)
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "common/AtomicFiles.h"
#include "common/TreeCopy.h"

using namespace vesk;

namespace {
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The plan's files written in the copy's pieces with no sync of their own, then the volume
// synced once: the copy without its write-behind.
void writeUnsynced(const CopyPlan& plan) {
    for (const fs::path& folder : plan.folders) fs::create_directories(folder);
    std::vector<char> buffer(kFilePiece);
    for (const CopyItem& f : plan.files) {
        if (!f.write) continue;
        std::FILE* in = std::fopen(f.source.c_str(), "rb");
        if (!in) throw std::runtime_error("cannot read " + f.source.string());
        ReplacingFile file(realDisk(), f.target);
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) file.writeNow(std::string_view(buffer.data(), n));
        std::fclose(in);
        file.commit();
    }
    syncDevice(realDisk(), plan.to);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: card_copy_bench WORK_TREE CARD_FOLDER\n");
        return 2;
    }
    const fs::path work = argv[1], card = argv[2];
    const fs::path unsyncedCard = card.string() + "-unsynced";
    if (fs::exists(card) || fs::exists(unsyncedCard)) {
        std::fprintf(stderr, "%s exists\n", argv[2]);
        return 2;
    }
    try {
        // Both copies read sources the page cache holds.
        for (const CopyItem& f : planTreeCopy(realDisk(), work, unsyncedCard).files) readFile(f.source);
        auto start = std::chrono::steady_clock::now();
        writeUnsynced(planTreeCopy(realDisk(), work, unsyncedCard));
        const double unsynced = secondsSince(start);

        start = std::chrono::steady_clock::now();
        const CopyPlan first = planTreeCopy(realDisk(), work, card);
        writePlan(realDisk(), first, [](std::uintmax_t) {});  // with progress: as the run copies
        const double copy = secondsSince(start);

        start = std::chrono::steady_clock::now();
        readBack(realDisk(), first);
        const double verify = secondsSince(start);

        start = std::chrono::steady_clock::now();
        const CopyPlan again = planTreeCopy(realDisk(), work, card);
        writePlan(realDisk(), again);
        readBack(realDisk(), again);
        const double rerun = secondsSince(start);

        std::printf("tree %s MB %zu files; copy %.3f s; verify %.3f s (%.0f %% of the copy); rerun %.3f s, wrote %s MB; "
                    "unsynced copy %.3f s (syncs %+.1f %%)\n",
                    megabytes(first.bytesToWrite()).c_str(), first.files.size(), copy, verify,
                    copy > 0 ? 100.0 * verify / copy : 0.0, rerun, megabytes(again.bytesToWrite()).c_str(), unsynced,
                    unsynced > 0 ? 100.0 * (copy - unsynced) / unsynced : 0.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
