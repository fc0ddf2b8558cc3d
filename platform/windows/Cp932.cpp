#include "platform/Cp932.h"

#include <cstdint>
#include <windows.h>

#include "platform/windows/Wide.h"

namespace vesk::platform {

namespace {

constexpr UINT kCodePage = 932;

// Where Windows' code page 932 and glibc's iconv CP932 part: code points iconv encodes and
// Windows does not (bytes given), and code points Windows encodes and iconv does not (none:
// an empty form). Measured over every code point of the Basic Multilingual Plane.
struct Difference {
    char32_t codePoint;
    const char* bytes;
};
constexpr Difference kDifferences[] = {
    {U'\u00A2', "\x81\x91"}, {U'\u00A3', "\x81\x92"}, {U'\u00A5', "\x5C"},     {U'\u00AC', "\x81\xCA"},
    {U'\u2014', "\x81\x5C"}, {U'\u2016', "\x81\x61"}, {U'\u203E', "\x7E"},     {U'\u2212', "\x81\x7C"},
    {U'\u301C', "\x81\x60"}, {U'\u0080', ""},         {U'\uF8F0', ""},         {U'\uF8F1', ""},
    {U'\uF8F2', ""},         {U'\uF8F3', ""},
};

// Lead bytes of a two-byte character; the single bytes 0x80, 0xA0 and 0xFD-0xFF are no
// character (Windows maps them to U+0080 and private-use points, iconv refuses them).
bool isLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isInvalidSingle(unsigned char b) { return b == 0x80 || b == 0xA0 || b >= 0xFD; }

// One character of bytes decoded by the system; empty when it is no character.
std::wstring decodeOne(const char* bytes, int size) {
    wchar_t wide[4];
    const int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, size, wide, 4);
    return n > 0 ? std::wstring(wide, static_cast<std::size_t>(n)) : std::wstring();
}

// The next code point of UTF-8 text; false for a sequence that is not UTF-8.
bool nextCodePoint(std::string_view s, std::size_t& i, char32_t& c) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    int extra;
    if (b < 0x80) {
        c = b;
        extra = 0;
    } else if (b >= 0xC2 && b <= 0xDF) {
        c = b & 0x1F;
        extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        c = b & 0x0F;
        extra = 2;
    } else if (b >= 0xF0 && b <= 0xF4) {
        c = b & 0x07;
        extra = 3;
    } else {
        return false;
    }
    if (i + 1 + static_cast<std::size_t>(extra) > s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((t & 0xC0) != 0x80) return false;
        c = (c << 6) | (t & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += 1 + static_cast<std::size_t>(extra);
    return true;
}

} // namespace

std::string cp932ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        std::wstring decoded;
        std::size_t size = 1;
        if (isLead(b)) {
            size = 2;
            if (i + 1 < bytes.size()) decoded = decodeOne(bytes.data() + i, 2);
        } else if (!isInvalidSingle(b)) {
            decoded = decodeOne(bytes.data() + i, 1);
        }
        if (decoded.empty()) {
            out += "\xEF\xBF\xBD";  // no character here: one byte shown as U+FFFD
            ++i;
            continue;
        }
        out += utf8FromWide(decoded);
        i += size;
    }
    return out;
}

std::optional<std::string> utf8ToCp932(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c;
        if (!nextCodePoint(utf8, i, c)) return std::nullopt;
        bool listed = false;
        for (const Difference& d : kDifferences) {
            if (d.codePoint != c) continue;
            if (!*d.bytes) return std::nullopt;
            out += d.bytes;
            listed = true;
            break;
        }
        if (listed) continue;
        if (c > 0xFFFF) return std::nullopt;  // nothing beyond the Basic Multilingual Plane
        const wchar_t wide = static_cast<wchar_t>(c);
        char bytes[4];
        BOOL usedDefault = FALSE;
        const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, 4, nullptr, &usedDefault);
        if (n <= 0 || usedDefault) return std::nullopt;
        out.append(bytes, static_cast<std::size_t>(n));
    }
    return out;
}

} // namespace vesk::platform
