#include "common/WorkTreeLocation.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace vesk {

fs::path installedMarker(const fs::path& executableFolder) {
    return (executableFolder / ".." / "share" / "vesk" / "installed").lexically_normal();
}

fs::path chooseWorkTree(const fs::path& executableFolder, bool installed, std::string_view xdgDataHome,
                        std::string_view home) {
    if (!installed) return executableFolder / "DATA";
    const fs::path xdg(xdgDataHome);
    if (xdg.is_absolute()) return xdg / "vesk" / "DATA";
    if (!home.empty()) return fs::path(home) / ".local" / "share" / "vesk" / "DATA";
    return executableFolder / "DATA";
}

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string accountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

} // namespace

fs::path defaultWorkTreeRoot(const fs::path& executableFolder) {
    std::error_code ec;
    const bool installed = fs::is_regular_file(installedMarker(executableFolder), ec);
    std::string home = environment("HOME");
    if (home.empty()) home = accountHome();
    return chooseWorkTree(executableFolder, installed, environment("XDG_DATA_HOME"), home);
}

} // namespace vesk
