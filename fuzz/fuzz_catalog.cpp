// Catalog text through a whole data conversion. The input holds the definition text, the
// hall layout text and up to four circle texts, separated by the byte 0x1E; they become
// CDATA/C88DEF.TXT, C88MAP.TXT and C88ROM<d>.TXT of a source tree on a disk in memory, and
// the catalog converter writes every data file of a fresh work tree there from them (its
// folders made first, as the conversion run makes them).
#include "catalog/Form_DefMake.h"
#include "common/Disk.h"
#include "common/errors.h"
#include "fuzz/FuzzSupport.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A disk of this run alone: libFuzzer takes memory a run keeps for a leak and runs
    // the input again to find it.
    MemoryDisk disk;
    static const fs::path root = fuzz::memoryRoot();
    const auto parts = fuzz::splitParts(data, size, 6);
    static const char* const names[] = {"C88DEF.TXT", "C88MAP.TXT", "C88ROM1.TXT",
                                        "C88ROM2.TXT", "C88ROM3.TXT", "C88ROM4.TXT"};
    for (std::size_t i = 0; i < parts.size(); ++i) disk.put(root / "src" / "CDATA" / names[i], std::string(parts[i]));
    const WorkTree work(root / "program" / "DATA");
    for (const fs::path& folder : work.convertedFolders()) disk.makeFolders(folder);

    NullStatus status;
    fuzz::SilentPrompts prompts;
    TDefMake job(work, status, prompts, disk);
    try {
        job.Button1Click(CatalogSource{root / "src", "88"});
    } catch (const VeskError&) {
        // A clear error is the expected answer to bad text.
    }
    return 0;
}
