#include "common/lines.h"

#include <algorithm>

namespace vesk {

bool LineReader::next(std::string& line) {
    line.clear();
    if (done_ || rest_.empty()) {
        done_ = true;
        return false;
    }
    // The line ends at the first LF or Ctrl-Z (both searched with memchr).
    std::size_t end = rest_.find('\n');
    if (const std::size_t ctrlZ = rest_.substr(0, end).find('\x1A'); ctrlZ != std::string_view::npos) end = ctrlZ;
    const std::string_view piece = rest_.substr(0, end);
    line.assign(piece);
    if (piece.find('\r') != std::string_view::npos)  // CR before LF, or a lone CR: dropped
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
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
