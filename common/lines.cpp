#include "common/lines.h"

namespace vesk {

bool LineReader::next(std::string& line) {
    line.clear();
    if (done_ || rest_.empty()) {
        done_ = true;
        return false;
    }
    const std::size_t end = rest_.find_first_of(std::string_view("\n\x1A", 2));
    const std::string_view piece = rest_.substr(0, end);
    line.reserve(piece.size());
    for (char c : piece)
        if (c != '\r') line.push_back(c);  // CR before LF, or a lone CR: dropped
    if (end == std::string_view::npos) {  // last line without a break
        rest_ = {};
        done_ = true;
        return true;
    }
    if (rest_[end] == '\x1A') {  // Ctrl-Z ends the text; text before it on its line counts
        rest_ = {};
        done_ = true;
        return !piece.empty();
    }
    rest_.remove_prefix(end + 1);
    return true;
}

std::vector<std::string> splitLines(std::string_view content) {
    std::vector<std::string> lines;
    LineReader reader(content);
    std::string line;
    while (reader.next(line)) lines.push_back(line);
    return lines;
}

} // namespace vesk
