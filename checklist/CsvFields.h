#pragma once
// Fields of the check list CSV (Shift-JIS, comma separated, optionally quoted).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Splits one line into its fields. A field that begins with '"' is quoted: it ends at the
// next '"' that is not doubled ("" inside stands for one '"'), and the one character after
// the closing quote is skipped as the separator, whatever it is; without a closing quote it
// runs to the end of the line. Any other field runs up to the next comma. A separator at
// the end of the line is followed by one empty field. Shift-JIS aware: the second byte of
// a double-byte character is never a separator or a quote. Nothing is trimmed.
std::vector<std::string> SplitCsvFields(std::string_view line);

// The fields of SplitCsvFields(line), handed to take one at a time without a list of them
// (each view is valid during its call).
void forEachCsvField(std::string_view line, const std::function<void(std::string_view)>& take);

// A value for a CSV line: unchanged, or quoted (inner quotes doubled) when it holds a comma
// or a double quote, so that SplitCsvFields reads it back unchanged.
std::string csvValue(std::string_view value);

// The memo field's line-break convention: every backslash that is a character of its own,
// followed by n or N, becomes one space.
std::string memoLineBreaksToSpaces(std::string_view memo);

} // namespace vesk
