// The files the export reads from a memory card. The input holds, separated by 0x1E bytes,
// DEF.dat, L_DayTop.dat, then for days 1 and 2 D_Full<d>.dat, Check<d>.dat and D_Buy<d>.dat;
// a file whose part is missing is absent from the card.
#include "checklist/Form_Make_CheckList_For_PC.h"
#include "common/errors.h"
#include "fuzz/FuzzSupport.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::Scratch scratch;
    scratch.clear();
    static const char* const names[] = {
        "CDATA/DEF.dat",       "CDATA/L_DayTop.dat",   "DataFull/D_Full1.dat", "CheckList/Check1.dat",
        "CheckList/D_Buy1.dat", "DataFull/D_Full2.dat", "CheckList/Check2.dat", "CheckList/D_Buy2.dat"};
    const auto parts = fuzz::splitParts(data, size, 8);
    for (std::size_t i = 0; i < parts.size(); ++i) scratch.put(std::string("VESK_DS/") + names[i], parts[i]);
    std::error_code ec;
    fs::create_directories(scratch / "out", ec);

    NullStatus status;
    fuzz::SilentPrompts prompts;
    TMake_CheckList_For_PC job;
    job.Edit1 = scratch / "VESK_DS";
    job.Edit2 = scratch / "out";
    job.Edit4 = "3";
    try {
        job.Button1Click();
    } catch (const VeskError&) {
    }
    return 0;
}
