#include "common/fields.h"

#include "common/text.h"

namespace vesk {

std::string_view beforeNul(std::string_view line) { return line.substr(0, line.find('\0')); }

std::size_t nextSeparator(std::string_view line, std::size_t i) {
    while (i < line.size()) {
        const auto c = static_cast<unsigned char>(line[i]);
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

std::string_view FirstField(std::string_view line) {
    line = beforeNul(line);
    return line.substr(0, nextSeparator(line, 0));
}

} // namespace vesk
