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

// Splits one line at every tab that is a single-byte character; a NUL ends the text.
std::vector<std::string> SplitFields(std::string_view line);
// Field 0 of SplitFields(line), without splitting the rest.
std::string_view FirstField(std::string_view line);

} // namespace vesk
