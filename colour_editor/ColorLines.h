#pragma once
// The COLOR lines of a check list CSV, which give the back colours of the check colours:
//   COLOR,<n>,<hex digits>[,...]
// The split is deliberately simple: every comma separates fields, double quotes mean nothing
// and nothing is trimmed, so "Color " or "\"COLOR\"" is not a COLOR line. No Qt here.
#include <functional>
#include <optional>
#include <string_view>

#include "colour_editor/CheckColours.h"

namespace pellaro {

struct ColorLine {
    int entry = 0;          // 1..9
    ColourValue back = 0;   // already through the mask
    friend bool operator==(const ColorLine&, const ColorLine&) = default;
};

// The colour one line sets, or nothing for a line that is not a COLOR line or whose entry
// number is not exactly one of 1..9 (such a line names no entry and is ignored). A colour
// field that is not hexadecimal throws vesk::ConvertError with the text "$<digits>".
std::optional<ColorLine> parseColorLine(std::string_view line);

// Reads the lines of a check list in order and calls apply for each COLOR line as it is
// met. The first bad colour field throws; colours applied before it stay applied.
void readColorLines(std::string_view content, const std::function<void(const ColorLine&)>& apply);

} // namespace pellaro
