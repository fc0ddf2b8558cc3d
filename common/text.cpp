/*
 * Byte-level work on Shift-JIS text: trimming, number parsing, ASCII case folding and fixed-width
 * fields, plus conversion to and from UTF-8. Only the two converters call the platform layer; the
 * rest looks at single bytes, and nothing here keeps state. parse() builds on trimmed() and
 * hexDigit() and reports bad input as a ConvertError carrying the untrimmed text.
 */
#include "common/text.h"

#include <limits>

#include "common/errors.h"
#include "platform/Cp932.h"

namespace vesk {

std::string trimmed(std::string_view s) {
    // The unsigned comparison keeps bytes from 0x80 up, which a signed char would make negative
    // and so drop as blanks.
    std::size_t n = s.size();
    while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= 32) --n;
    return std::string(s.substr(0, n));
}

bool isBlank(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) > 32) return false;
    return true;
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

int32_t parse(std::string_view raw) {
    const std::string t = trimmed(raw);
    std::string_view s = t;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Nothing after the sign or hex prefix, as in "-" or "0x", is an error, not zero.
    if (i >= s.size()) throw ConvertError(std::string(raw));
    if (hex) {
        uint64_t v = 0;
        for (; i < s.size(); ++i) {
            const int d = hexDigit(s[i]);
            if (d < 0) throw ConvertError(std::string(raw));
            v = (v << 4) | static_cast<uint64_t>(d);
            if (v > 0xFFFFFFFFull) throw ConvertError(std::string(raw));
        }
        uint32_t u = static_cast<uint32_t>(v);
        // Unsigned negation wraps: "-$1" becomes 0xFFFFFFFF and returns -1, the same as
        // "$FFFFFFFF".
        if (negative) u = 0u - u;
        return static_cast<int32_t>(u);
    }
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') throw ConvertError(std::string(raw));
        v = v * 10 + (s[i] - '0');
        // One past the maximum is let through so that -2147483648 can be negated below; without
        // the minus it fails the range test after the loop. Testing at each digit also keeps v
        // from overflowing on long input.
        if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) throw ConvertError(std::string(raw));
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        throw ConvertError(std::string(raw));
    return static_cast<int32_t>(v);
}

std::string upperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

bool sectionIs(std::string_view field0, std::string_view sectionName) {
    if (field0.size() != sectionName.size()) return false;
    for (std::size_t i = 0; i < field0.size(); ++i) {
        char a = field0[i], b = sectionName[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}

std::string textN(std::string_view s, std::size_t n) {
    std::string r(n, '\0');
    // For n = 0, n - 1 would wrap around. Otherwise at least one NUL remains: "ABCDE" with n = 4
    // gives "ABC" and one NUL.
    if (n == 0) return r;
    const std::size_t len = std::min(s.size(), n - 1);
    r.replace(0, len, s.substr(0, len));
    return r;
}

std::string sjisToUtf8(std::string_view sjis) { return platform::cp932ToUtf8(sjis); }

std::string utf8ToSjis(std::string_view utf8) {
    std::optional<std::string> sjis = platform::utf8ToCp932(utf8);
    if (!sjis) throw VeskError("文字コードを変換できません", std::string(utf8));
    return *sjis;
}

std::string decimal(long long v) { return std::to_string(v); }

} // namespace vesk
