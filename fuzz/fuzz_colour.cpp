// A check list's COLOR lines through pellaro's reader: every colour applied names an entry
// 1..9 and has passed the mask.
#include <cstdlib>

#include "colour_editor/ColorLines.h"
#include "common/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        pellaro::readColorLines(std::string_view(reinterpret_cast<const char*>(data), size),
                                [](const pellaro::ColorLine& line) {
                                    if (line.entry < 1 || line.entry > 9) std::abort();
                                    if (line.back != pellaro::masked(line.back)) std::abort();
                                });
    } catch (const vesk::VeskError&) {
    }
    return 0;
}
