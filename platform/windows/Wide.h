#pragma once
// UTF-8 and UTF-16 for the Windows side, and the errno-style number of a system error.
#include <string>
#include <string_view>

namespace vesk::platform {

std::wstring wideFromUtf8(std::string_view utf8);
std::string utf8FromWide(std::wstring_view wide);
// The errno-style number of GetLastError's value (EIO for one without a close match). A
// write-protected card (EROFS) and one that is gone (ENODEV: pulled, no medium, not ready)
// come back apart, so each is named for what it is.
int errnoOf(unsigned long windowsError);
// The same, 0 for a value without a close match.
int closeErrnoOf(unsigned long windowsError);

} // namespace vesk::platform
