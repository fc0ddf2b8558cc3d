// Catalog text through a whole data conversion. The input holds the definition text, the
// hall layout text and up to four circle texts, separated by the byte 0x1E; they become
// CDATA/C88DEF.TXT, C88MAP.TXT and C88ROM<d>.TXT of a source tree in memory, and the
// catalog converter writes every data file of a fresh work tree from them.
#include "catalog/Form_DefMake.h"
#include "common/errors.h"
#include "fuzz/FuzzSupport.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::Scratch scratch;
    scratch.clear();
    const auto parts = fuzz::splitParts(data, size, 6);
    static const char* const names[] = {"C88DEF.TXT", "C88MAP.TXT", "C88ROM1.TXT",
                                        "C88ROM2.TXT", "C88ROM3.TXT", "C88ROM4.TXT"};
    for (std::size_t i = 0; i < parts.size(); ++i) scratch.put(std::string("src/CDATA/") + names[i], parts[i]);

    NullStatus status;
    fuzz::SilentPrompts prompts;
    TDefMake job(WorkTree(scratch / "program" / "DATA"), status, prompts);
    try {
        job.Button1Click(CatalogSource{scratch / "src", "88"});
    } catch (const VeskError&) {
        // A clear error is the expected answer to bad text.
    }
    return 0;
}
