#pragma once
// Half-width to full-width mapping of Shift-JIS text (code page 932), as the Japanese
// locale maps it: the space, printable ASCII and half-width katakana become their
// full-width forms; a half-width katakana followed by a voiced or semi-voiced sound mark
// becomes the one voiced or semi-voiced full-width katakana where it exists. Every other
// byte or character (double-byte characters, control bytes) is copied unchanged.
#include <string>
#include <string_view>

namespace vesk {

std::string toFullWidth(std::string_view sjis);

} // namespace vesk
