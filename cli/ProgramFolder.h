#pragma once
// The program folder handed to the job objects: the jobs use its DATA/ as the work tree.
// Without --work it is the folder of the default work tree (defaultWorkTree: beside the
// executable, or the user's data folder for an installed copy). With --work DIR it is DIR's
// parent when DIR is named DATA; otherwise a private temporary folder whose DATA is a link
// to DIR, removed when the command ends.
#include <filesystem>
#include <string>

namespace vesk::cli {

namespace fs = std::filesystem;

fs::path executableFolder();

class ProgramFolder {
public:
    // work: the --work folder, or empty for the default. The work folder is created when
    // missing.
    ProgramFolder(const fs::path& executableFolder, const fs::path& work);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    const fs::path& path() const { return path_; }
    // The text with the linked work tree's path shown as the folder the user gave.
    std::string shown(const std::string& text) const;

private:
    fs::path path_;
    fs::path temporary_;
    std::string linkText_, workText_;
};

} // namespace vesk::cli
