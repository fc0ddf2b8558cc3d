// The check list CSV through the import. The input is the CSV, optionally followed (after a
// 0x1E byte each) by the work tree's L_Date.dat and L_DayTop.dat; without them a fixed
// three-day work tree is used. The files are on a disk in memory; only the run's folder
// locks are taken in the scratch folder.
#include "checklist/Form_CheckListToData.h"
#include "common/Disk.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "fuzz/FuzzSupport.h"

using namespace vesk;

namespace {

// Three days whose first cut numbers are 1, 1000 and 2000.
std::string defaultDates() {
    ByteBuffer b;
    b.u16(3);
    for (int first : {1, 1000, 2000}) {
        b.u16(0);
        b.u16(0);
        b.u16(static_cast<uint16_t>(first));
    }
    return b.data();
}

// Three days of 50 circles each.
std::string defaultDayTops() {
    ByteBuffer b;
    b.u16(3);
    for (int d = 0; d < 3; ++d) {
        b.u16(static_cast<uint16_t>(50 * d));
        b.u16(50);
    }
    return b.data();
}

// A fuzzed L_DayTop.dat with each day's circle count cut to 11 bits: a memo file is 162 bytes
// a circle, and counts up to 65535 would spend each run on clearing 10 MB files that take no
// other path.
std::string smallDays(std::string_view dayTop) {
    std::string bytes(dayTop);
    for (std::size_t at = 4; at + 1 < bytes.size(); at += 4) bytes[at + 1] = static_cast<char>(bytes[at + 1] & 0x07);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::Scratch scratch;
    // A disk of this run alone: libFuzzer takes memory a run keeps for a leak and runs
    // the input again to find it.
    MemoryDisk disk;
    static const std::string dates = defaultDates();
    static const std::string dayTops = defaultDayTops();
    const auto parts = fuzz::splitParts(data, size, 3);
    disk.put(scratch / "list.csv", std::string(parts[0]));
    disk.put(scratch / "program/DATA/CDATA/L_Date.dat", std::string(parts.size() > 1 ? parts[1] : std::string_view(dates)));
    disk.put(scratch / "program/DATA/CDATA/L_DayTop.dat", parts.size() > 2 ? smallDays(parts[2]) : dayTops);

    NullStatus status;
    fuzz::SilentPrompts prompts;
    TCheckListToData job(WorkTree(scratch / "program" / "DATA"), status, prompts, disk);
    job.Edit1 = scratch / "list.csv";
    job.Edit2 = scratch / "card/VESK_DS/CheckList";
    try {
        job.Button1Click();
    } catch (const VeskError&) {
    }
    return 0;
}
