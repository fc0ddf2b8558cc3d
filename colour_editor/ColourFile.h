#pragma once
// The colour file the handheld reads from VESK_DS/SYSTEM: 54 bytes, no header; for colours
// 1 to 9 in order the back colour's red, green, blue, then the text colour's red, green, blue.
#include <cstddef>
#include <string>
#include <string_view>

#include "colour_editor/CheckColours.h"
#include "common/ColourFileFormat.h"

namespace pellaro {

using vesk::kColourFileName;
using vesk::kColourFileSize;
static_assert(kColourFileSize == 6 * kCheckColourCount, "six colour bytes for each check colour");

std::string buildColourFile(const CheckColourSet& colours);

} // namespace pellaro
