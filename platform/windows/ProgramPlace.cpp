/*
 * Asks Windows for the program's folder and the user's local data folder, and tests a folder by
 * creating a file in it, which takes access lists into account. An empty string means there is
 * none to offer.
 */
#include "platform/ProgramPlace.h"

#include <windows.h>

#include "platform/windows/Wide.h"

namespace vesk::platform {

std::filesystem::path executableFolder() {
    std::wstring name(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    // A result as long as the buffer means the name was cut off, so it isn't used.
    if (n == 0 || n >= name.size()) return std::filesystem::current_path();
    name.resize(n);
    return std::filesystem::path(name).parent_path();
}

std::string accountHome() { return {}; }

std::string localDataFolder() {
    std::wstring value(32768, L'\0');
    const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), static_cast<DWORD>(value.size()));
    if (n == 0 || n >= value.size()) return {};
    value.resize(n);
    return utf8FromWide(value);
}

bool folderWritable(const std::filesystem::path& folder) {
    // A temporary file's name (.vesk-tmp-*), which a later run clears should this one be left.
    const std::filesystem::path probe = folder / (L".vesk-tmp-probe-" + std::to_wstring(GetCurrentProcessId()));
    // CREATE_NEW leaves an existing file alone, and delete-on-close removes the probe at
    // CloseHandle.
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

} // namespace vesk::platform
