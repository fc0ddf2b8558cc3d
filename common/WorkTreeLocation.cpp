/*
 * Picks the folder for the work tree from facts about the running copy. The two choose functions
 * decide from their arguments alone, while defaultWorkTreeRoot gathers those facts from the
 * platform, the environment and the disk and passes them on.
 */
#include "common/WorkTreeLocation.h"

#include <cstdlib>
#include <string>

#include "common/PathText.h"
#include "platform/ProgramPlace.h"

namespace vesk {

fs::path installedMarker(const fs::path& executableFolder) {
    // With /usr/bin this gives /usr/share/vesk/installed. The ".." is folded as text, so no link
    // in the path is followed.
    return (executableFolder / ".." / "share" / "vesk" / "installed").lexically_normal();
}

fs::path chooseWorkTree(const fs::path& executableFolder, bool installed, std::string_view xdgDataHome,
                        std::string_view home) {
    if (!installed) return executableFolder / "DATA";
    const fs::path xdg = pathFromText(std::string(xdgDataHome));
    if (xdg.is_absolute()) return xdg / "vesk" / "DATA";
    if (!home.empty()) return pathFromText(std::string(home)) / ".local" / "share" / "vesk" / "DATA";
    return executableFolder / "DATA";
}

fs::path chooseWindowsWorkTree(const fs::path& executableFolder, bool writable, std::string_view localData) {
    const fs::path local = pathFromText(std::string(localData));
    if (writable || !local.is_absolute()) return executableFolder / "DATA";
    return local / "vesk" / "DATA";
}

namespace {

std::string environment(const char* name) {
    // getenv gives null for an unset variable, from which a std::string must not be built; unset
    // and empty thus look alike to the callers.
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

fs::path defaultWorkTreeRoot(const fs::path& executableFolder) {
    std::error_code ec;
    const std::string localData = platform::localDataFolder();
    // A known local data folder selects the Windows rule, and the marker file is then not looked
    // at.
    if (!localData.empty()) {
        const fs::path beside = executableFolder / "DATA";
        const bool writable = platform::folderWritable(fs::is_directory(beside, ec) ? beside : executableFolder);
        return chooseWindowsWorkTree(executableFolder, writable, localData);
    }
    const bool installed = fs::is_regular_file(installedMarker(executableFolder), ec);
    std::string home = environment("HOME");
    if (home.empty()) home = platform::accountHome();
    return chooseWorkTree(executableFolder, installed, environment("XDG_DATA_HOME"), home);
}

} // namespace vesk
