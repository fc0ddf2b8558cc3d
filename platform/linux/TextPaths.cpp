/*
 * Linux paths are plain bytes, so text passes both ways unchanged and unchecked.
 */
#include "platform/TextPaths.h"

namespace vesk::platform {

std::filesystem::path pathFromUtf8(const std::string& utf8) { return std::filesystem::path(utf8); }

std::string utf8FromPath(const std::filesystem::path& path) { return path.string(); }

} // namespace vesk::platform
