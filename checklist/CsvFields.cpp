/*
 * Splits and builds CSV text in Shift-JIS. One scanner finds the fields and hands out views, and
 * the list version merely copies them. Scans that could mistake the second byte of a character for
 * a sign step by whole characters.
 */
#include "checklist/CsvFields.h"

#include <algorithm>

#include "common/text.h"

namespace vesk {

namespace {

// Length of the character at i: 2 for a Shift-JIS lead byte with a byte after it, else 1.
std::size_t charLength(std::string_view s, std::size_t i) {
    // A lead byte that ends the text counts as 1, so a step from a valid index never passes the
    // end.
    return isSjisLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

} // namespace

std::vector<std::string> SplitCsvFields(std::string_view line) {
    std::vector<std::string> fields;
    forEachCsvField(line, [&fields](std::string_view field) { fields.emplace_back(field); });
    return fields;
}

void forEachCsvField(std::string_view line, const std::function<void(std::string_view)>& take) {
    std::size_t i = 0;
    const std::size_t end = line.size();
    std::string unquoted;  // a quoted field with doubled quotes, without them
    // Each pass takes one field, and only a separator leads to another pass. An empty line
    // therefore yields one empty field, and "a," yields "a" and an empty one.
    for (;;) {
        std::string_view field;
        bool separated = false;
        if (i < end && line[i] == '"') {
            const std::size_t start = ++i;
            bool closed = false;
            bool doubled = false;
            while (i < end) {
                if (line[i] == '"') {
                    if (i + 1 < end && line[i + 1] == '"') {
                        // Up to the first doubled quote the field can be a plain view of the line.
                        // From there it needs its own copy, as the text no longer matches: "x""y"
                        // is gathered as x, then x", then x"y.
                        if (!doubled) unquoted.assign(line.substr(start, i - start));
                        doubled = true;
                        unquoted.push_back('"');
                        i += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                const std::size_t n = charLength(line, i);
                if (doubled) unquoted.append(line.substr(i, n));
                i += n;
            }
            field = doubled ? std::string_view(unquoted) : line.substr(start, std::min(i, end) - start);
            if (closed) ++i;  // the closing quote
            if (closed && i < end) {
                // A two-byte character here is skipped whole, or its second byte would open the
                // next field.
                i += charLength(line, i);  // the separator, whatever it is
                separated = true;
            }
        } else {
            const std::size_t start = i;
            while (i < end && line[i] != ',') i += charLength(line, i);
            field = line.substr(start, std::min(i, end) - start);
            if (i < end) {
                ++i;
                separated = true;
            }
        }
        // The view may point into unquoted, which a later field overwrites, so take must copy what
        // it keeps.
        take(field);
        if (!separated) break;
    }
}

std::string csvValue(std::string_view value) {
    // A byte search is enough: comma and quote lie below 0x40, where no Shift-JIS second byte
    // falls. The value a"b,c becomes "a""b,c".
    if (value.find_first_of(",\"") == std::string_view::npos) return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

std::string memoLineBreaksToSpaces(std::string_view memo) {
    std::string out;
    out.reserve(memo.size());
    std::size_t i = 0;
    while (i < memo.size()) {
        if (memo[i] == '\\' && i + 1 < memo.size() && (memo[i + 1] == 'n' || memo[i + 1] == 'N')) {
            out.push_back(' ');
            i += 2;
            continue;
        }
        // Copying both bytes together keeps a second byte of 0x5C from being read as a backslash
        // before n.
        const std::size_t n = charLength(memo, i);
        out.append(memo.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace vesk
