#pragma once
// Where the programs keep their work tree when the user names none. A copy run from where
// it was built keeps DATA/ beside its executable. An installed copy cannot write beside
// its executable (PREFIX/bin belongs to the system), so it keeps the work tree in the
// user's data folder. The install step marks an installed copy with the file
// PREFIX/share/vesk/installed, found from PREFIX/bin as ../share/vesk/installed. On Windows
// a copy unpacked where it cannot write (Program Files) uses %LOCALAPPDATA%\vesk\DATA.
#include <filesystem>
#include <string_view>

namespace vesk {

namespace fs = std::filesystem;

// The marker file an installed executable in executableFolder has.
fs::path installedMarker(const fs::path& executableFolder);

// The work tree (a folder named DATA) for the given facts: executableFolder/DATA when not
// installed; else $XDG_DATA_HOME/vesk/DATA, or HOME/.local/share/vesk/DATA when
// XDG_DATA_HOME is empty or not absolute (an unset variable is given as empty). An
// installed copy without any home folder falls back to executableFolder/DATA.
fs::path chooseWorkTree(const fs::path& executableFolder, bool installed, std::string_view xdgDataHome,
                        std::string_view home);

// The choice on Windows, where no marker says a copy is installed: executableFolder/DATA
// when that can be written (the folder DATA, or the executable's folder while DATA is
// missing), else <localData>/vesk/DATA (%LOCALAPPDATA%), or beside it still when localData
// is not an absolute path.
fs::path chooseWindowsWorkTree(const fs::path& executableFolder, bool writable, std::string_view localData);

// The same choice for this process: on Windows (platform::localDataFolder known) whether
// DATA can be written; on Linux the marker on disk, XDG_DATA_HOME, and HOME (or the
// account's home folder when HOME is unset or empty).
fs::path defaultWorkTreeRoot(const fs::path& executableFolder);

} // namespace vesk
