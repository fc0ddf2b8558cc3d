#pragma once
// Shift-JIS text lines: LF or CR LF end a line, a lone CR is dropped, Ctrl-Z (0x1A) ends
// the text, a last line without a break counts, lines have no length limit.
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class LineReader {
public:
    explicit LineReader(std::string_view content) : rest_(content) {}
    // Next line without its break; false at the end of the text.
    bool next(std::string& line);

private:
    std::string_view rest_;
    bool done_ = false;
};

std::vector<std::string> splitLines(std::string_view content);

} // namespace vesk
