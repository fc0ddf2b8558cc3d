// The files the export reads from a memory card. The input holds, separated by 0x1E bytes,
// DEF.dat, L_DayTop.dat, then for days 1 and 2 D_Full<d>.dat, Check<d>.dat and D_Buy<d>.dat;
// a file whose part is missing is absent from the card. The card and the CSV are on a disk
// in memory.
#include "checklist/Form_Make_CheckList_For_PC.h"
#include "common/Disk.h"
#include "common/errors.h"
#include "fuzz/FuzzSupport.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A disk of this run alone: libFuzzer takes memory a run keeps for a leak and runs
    // the input again to find it.
    MemoryDisk disk;
    static const fs::path root = fuzz::memoryRoot();
    static const char* const names[] = {
        "CDATA/DEF.dat",       "CDATA/L_DayTop.dat",   "DataFull/D_Full1.dat", "CheckList/Check1.dat",
        "CheckList/D_Buy1.dat", "DataFull/D_Full2.dat", "CheckList/Check2.dat", "CheckList/D_Buy2.dat"};
    const auto parts = fuzz::splitParts(data, size, 8);
    for (std::size_t i = 0; i < parts.size(); ++i) disk.put(root / "VESK_DS" / names[i], std::string(parts[i]));
    disk.makeFolders(root / "out");

    TMake_CheckList_For_PC job(disk);
    job.Edit1 = root / "VESK_DS";
    job.Edit2 = root / "out";
    job.Edit4 = "3";
    try {
        job.Button1Click();
    } catch (const VeskError&) {
    }
    return 0;
}
