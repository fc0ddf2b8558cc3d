#include "common/prompts.h"

namespace vesk {

namespace {

// The largest n <= limit that does not fall inside a UTF-8 sequence of s.
std::size_t charBoundary(const std::string& s, std::size_t limit) {
    if (limit >= s.size()) return s.size();
    while (limit > 0 && (static_cast<unsigned char>(s[limit]) & 0xC0) == 0x80) --limit;
    return limit;
}

} // namespace

BoxText boxText(const std::string& text) {
    std::size_t lines = 1;
    for (char c : text)
        if (c == '\n') ++lines;
    if (lines <= kBoxLines && text.size() <= kBoxBytes) return {text, {}};

    // Whole lines while they fit; a first line longer than the limit is cut inside.
    std::size_t end = 0;
    std::size_t kept = 0;
    for (std::size_t pos = 0; kept < kBoxLines - 1;) {
        const std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos || nl > kBoxBytes) break;
        end = nl + 1;
        pos = end;
        ++kept;
    }
    std::string shown;
    if (kept == 0) {
        shown = text.substr(0, charBoundary(text, kBoxBytes));
    } else {
        shown = text.substr(0, end);
        while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
    }
    shown += "\xE2\x80\xA6";  // …
    return {shown, text};
}

} // namespace vesk
