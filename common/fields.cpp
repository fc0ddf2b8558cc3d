/*
 * Cuts Shift-JIS lines into fields at tabs. All splitting rests on nextSeparator; SplitCatalogLine
 * and LinePieces add the padding first, SplitFields does not.
 */
#include "common/fields.h"

#include <cstdint>

#include "common/text.h"

namespace vesk {

std::string_view beforeNul(std::string_view line) { return line.substr(0, line.find('\0')); }

std::size_t nextSeparator(std::string_view line, std::size_t i) {
    while (i < line.size()) {
        const auto c = static_cast<unsigned char>(line[i]);
        // Both bytes of a pair are stepped over, so a tab in second place does not separate. A
        // lead byte that ends the line has no partner and counts as one byte.
        if (isSjisLead(c) && i + 1 < line.size()) {
            i += 2;
            continue;
        }
        if (c == '\t') return i;
        ++i;
    }
    return line.size();
}

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    line = beforeNul(line);
    forEachField(line, [&](std::size_t start, std::size_t end) { fields.emplace_back(line.substr(start, end - start)); });
    return fields;
}

std::vector<std::string> SplitCatalogLine(std::string_view line) {
    const LinePieces pieces(line, SIZE_MAX);
    std::vector<std::string> out;
    out.reserve(pieces.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) out.emplace_back(pieces[k]);
    return out;
}

LinePieces::LinePieces(std::string_view line, std::size_t keep) : padded_(line) {
    padded_ += kLinePadding;
    // The cut comes after the padding, so a NUL in the line removes the added tabs too: "a", NUL,
    // "b" gives the single piece "a", while "a", tab, "b" gives five pieces.
    padded_.resize(beforeNul(padded_).size());
    forEachLinePiece(padded_, [&](std::size_t start, std::size_t end) {
        if (count_++ < keep) {
            bounds_.push_back(start);
            bounds_.push_back(end);
        }
    });
}

std::string_view LinePieces::operator[](std::size_t k) const {
    return std::string_view(padded_).substr(bounds_[2 * k], bounds_[2 * k + 1] - bounds_[2 * k]);
}

std::string_view FirstField(std::string_view line) {
    line = beforeNul(line);
    return line.substr(0, nextSeparator(line, 0));
}

} // namespace vesk
