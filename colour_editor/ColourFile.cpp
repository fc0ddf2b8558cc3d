/*
 * Flattens the colour set into raw bytes, lowest byte of each value first: a back colour of
 * 0x4890F8 is written as F8 90 48.
 */
#include "colour_editor/ColourFile.h"

namespace pellaro {

std::string buildColourFile(const CheckColourSet& colours) {
    std::string bytes;
    bytes.reserve(kColourFileSize);
    for (const CheckColour& c : colours) {
        for (ColourValue v : {c.back, c.text}) {
            bytes.push_back(static_cast<char>(redOf(v)));
            bytes.push_back(static_cast<char>(greenOf(v)));
            bytes.push_back(static_cast<char>(blueOf(v)));
        }
    }
    return bytes;
}

} // namespace pellaro
