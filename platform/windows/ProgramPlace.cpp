#include "platform/ProgramPlace.h"

#include <windows.h>

namespace vesk::platform {

std::filesystem::path executableFolder() {
    std::wstring name(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0 || n >= name.size()) return std::filesystem::current_path();
    name.resize(n);
    return std::filesystem::path(name).parent_path();
}

std::string accountHome() { return {}; }

} // namespace vesk::platform
