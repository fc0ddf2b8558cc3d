#pragma once
// Shift-JIS byte-string helpers. Text from the catalog stays as raw bytes (std::string).
#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

// The text with trailing bytes of code 32 or lower removed (a full-width space 81 40 stays).
std::string trimmed(std::string_view s);

// True when the text is empty after trimmed().
bool isBlank(std::string_view s);

// Numeric field rule: trim, skip leading spaces, optional sign, decimal digits or hex digits
// after $, x, X, 0x, 0X. Hex values wrap modulo 2^32 to signed (sign applied before the
// wrap); a decimal value outside the signed 32-bit range is an error. Throws ConvertError.
int32_t parse(std::string_view s);

// ASCII a-z upper-cased, every other byte unchanged.
std::string upperAscii(std::string_view s);

// Section-name test: equal after upper-casing ASCII letters of both; no trimming.
bool sectionIs(std::string_view field0, std::string_view sectionName);

// Fixed text field of n bytes: the bytes cut to at most n-1, then NUL padding to n.
std::string textN(std::string_view s, std::size_t n);

// True when byte c is a Shift-JIS lead byte (81-9F, E0-FC).
inline bool isSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Shift-JIS (code page 932) bytes converted to UTF-8 for display only; bytes that cannot be
// converted become U+FFFD. Never throws.
std::string sjisToUtf8(std::string_view sjis);

// UTF-8 to Shift-JIS (code page 932); used by tests and tools. Throws on unconvertible text.
std::string utf8ToSjis(std::string_view utf8);

// Decimal text of a number (no leading zeros, '-' for negatives).
std::string decimal(long long v);

} // namespace vesk
