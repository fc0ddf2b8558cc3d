#include "common/lines.h"

#include <algorithm>

namespace vesk {

bool LineReader::next(std::string_view& line) {
    line = {};
    if (done_ || rest_.empty()) {
        done_ = true;
        return false;
    }
    // The line ends at the first LF or Ctrl-Z (both searched with memchr).
    std::size_t end = rest_.find('\n');
    if (const std::size_t ctrlZ = rest_.substr(0, end).find('\x1A'); ctrlZ != std::string_view::npos) end = ctrlZ;
    const std::string_view piece = rest_.substr(0, end);
    // CR before LF, or a lone CR: dropped. The CR of a CR LF only shortens the view; a line
    // with other CRs is copied without them.
    line = piece;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\r') != std::string_view::npos) {
        withoutCr_.assign(line);
        withoutCr_.erase(std::remove(withoutCr_.begin(), withoutCr_.end(), '\r'), withoutCr_.end());
        line = withoutCr_;
    }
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

bool LineReader::next(std::string& line) {
    std::string_view view;
    const bool more = next(view);
    line.assign(view);
    return more;
}

std::vector<std::string> splitLines(std::string_view content) {
    std::vector<std::string> lines;
    LineReader reader(content);
    std::string_view line;
    while (reader.next(line)) lines.emplace_back(line);
    return lines;
}

} // namespace vesk
