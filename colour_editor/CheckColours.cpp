/*
 * Supplies the starting colours, with each declared back colour cut to five bits a channel:
 * 0x4A94FF is stored as 0x4890F8.
 */
#include "colour_editor/CheckColours.h"

namespace pellaro {

CheckColourSet defaultCheckColours() {
    // Declared back colours, before the mask.
    static constexpr ColourValue declared[kCheckColourCount] = {
        0x4A94FF, 0xFF00FF, 0x00F7FF, 0x4AB500, 0xFFB500, 0x9C529C, 0xFF0000, 0x00FF00, 0x0000FF,
    };
    CheckColourSet set;
    for (int i = 0; i < kCheckColourCount; ++i) set[i] = CheckColour{masked(declared[i]), 0x000000};
    return set;
}

} // namespace pellaro
