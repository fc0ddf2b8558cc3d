#pragma once
// Lines of tab-separated fields in Shift-JIS (catalog text, the full-text files): a field
// ends at a tab that is a single-byte character, and a NUL ends the line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The text before its first NUL.
std::string_view beforeNul(std::string_view line);

// The position of the first tab at or after `from` that is a single-byte character (the
// byte after a lead byte never is), or the size of the line.
std::size_t nextSeparator(std::string_view line, std::size_t from);

// Calls take(start, end) for each field of the line in order (a line already cut at its NUL).
template <typename Take>
void forEachField(std::string_view line, Take take) {
    for (std::size_t start = 0;;) {
        const std::size_t end = nextSeparator(line, start);
        take(start, end);
        if (end == line.size()) return;
        start = end + 1;
    }
}

// The tabs a line of a catalog or full-text file is read with: its own fields and three
// empty ones follow (the last tab only ends the piece before it).
inline constexpr std::string_view kLinePadding = "\t\t\t\t";

// Calls take(start, end) for each piece of `padded`, a line with kLinePadding appended and
// cut at its NUL: as forEachField, but a tab that ends the text starts no piece after it.
template <typename Take>
void forEachLinePiece(std::string_view padded, Take take) {
    forEachField(padded, [&](std::size_t start, std::size_t end) {
        if (start == 0 || start < padded.size()) take(start, end);
    });
}

// Splits one line at every tab that is a single-byte character; a NUL ends the text.
std::vector<std::string> SplitFields(std::string_view line);
// The pieces of a line of a catalog or full-text file: the line with four tabs appended,
// split by SplitFields, where the last tab only ends the piece before it. A line with t tabs
// gives its t + 1 fields and three empty pieces; a lead byte at the end of the line takes
// the first appended tab as its second byte (one piece fewer, ending in that tab), and a NUL
// ends the text, appended tabs included.
std::vector<std::string> SplitCatalogLine(std::string_view line);
// The first `keep` pieces of SplitCatalogLine(line) and how many pieces there are in all,
// without a string for each (a line of tabs has millions of them).
class LinePieces {
public:
    LinePieces(std::string_view line, std::size_t keep);
    // How many pieces the line has.
    std::size_t size() const { return count_; }
    // Piece k, for k < keep and k < size().
    std::string_view operator[](std::size_t k) const;

private:
    std::string padded_;
    std::vector<std::size_t> bounds_;  // start and end of each kept piece
    std::size_t count_ = 0;
};

// Field 0 of SplitFields(line), without splitting the rest.
std::string_view FirstField(std::string_view line);

} // namespace vesk
