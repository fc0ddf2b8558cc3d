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
    // Next line without its break; false at the end of the text. The view points into the
    // content, or (for a line that held a CR) into the reader, until the next call.
    bool next(std::string_view& line);
    // The same, copied into line.
    bool next(std::string& line);

private:
    std::string_view rest_;
    std::string withoutCr_;
    bool done_ = false;
};

std::vector<std::string> splitLines(std::string_view content);

} // namespace vesk
