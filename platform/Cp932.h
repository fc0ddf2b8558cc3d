#pragma once
// Code page 932 (Shift-JIS) to and from UTF-8, the same bytes on both systems: glibc's iconv
// CP932 on Linux; on Windows the system's code page 932 with the few code points it encodes
// otherwise mapped as iconv does, and the single bytes 0x80, 0xA0, 0xFD-0xFF invalid as there.
#include <optional>
#include <string>
#include <string_view>

namespace vesk::platform {

// Every byte sequence converts: one that does not decode shows as U+FFFD, one byte at a time.
std::string cp932ToUtf8(std::string_view bytes);
// Nothing when some character has no CP932 form (or the text is not UTF-8).
std::optional<std::string> utf8ToCp932(std::string_view utf8);

} // namespace vesk::platform
