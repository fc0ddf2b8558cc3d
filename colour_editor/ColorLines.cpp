#include "colour_editor/ColorLines.h"

#include <string>

#include "common/lines.h"
#include "common/text.h"

namespace pellaro {

namespace {

// Field k of a line split at every comma. The line carries the ",,,," appended by the
// caller, so fields 0..3 always exist.
std::string_view fieldOf(std::string_view line, int k) {
    std::size_t start = 0;
    for (int i = 0; i < k; ++i) start = line.find(',', start) + 1;
    return line.substr(start, line.find(',', start) - start);
}

} // namespace

std::optional<ColorLine> parseColorLine(std::string_view line) {
    const std::string padded = std::string(line) + ",,,,";
    if (!vesk::sectionIs(fieldOf(padded, 0), "COLOR")) return std::nullopt;

    const std::string_view number = fieldOf(padded, 1);
    if (number.size() != 1 || number[0] < '1' || number[0] > '9') return std::nullopt;

    // The digits carry no prefix; read them as "$<digits>", which is also the text an
    // error shows.
    const std::int32_t value = vesk::parse("$" + std::string(fieldOf(padded, 2)));
    return ColorLine{number[0] - '0', masked(static_cast<ColourValue>(value))};
}

void readColorLines(std::string_view content, const std::function<void(const ColorLine&)>& apply) {
    vesk::LineReader reader(content);
    std::string line;
    while (reader.next(line)) {
        if (const auto colour = parseColorLine(line)) apply(*colour);
    }
}

} // namespace pellaro
