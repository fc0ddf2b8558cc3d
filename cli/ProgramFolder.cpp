/*
 * Settles which folder the jobs get as program folder and undoes what that took. For a work folder
 * not named DATA, the constructor builds a temporary folder with a link, shown() turns the link's
 * path back into the real one in texts, and the destructor removes both.
 */
#include "cli/ProgramFolder.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "common/errors.h"
#include "common/files.h"
#include "common/WorkTreeLocation.h"

namespace vesk::cli {

fs::path executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path();
    return exe.parent_path();
}

ProgramFolder::ProgramFolder(const fs::path& executableFolder, const fs::path& work) {
    if (work.empty()) {
        path_ = defaultWorkTree(executableFolder).parent_path();
        return;
    }
    fs::path dir = fs::absolute(work).lexically_normal();
    // A trailing slash leaves an empty file name: /a/DATA/ becomes /a/DATA, so the name test below
    // can match.
    if (dir.filename().empty()) dir = dir.parent_path();
    if (!makeFolders(dir)) throw FileIoError("フォルダを作成できません", pathText(dir));
    if (dir.filename() == "DATA") {
        path_ = dir.parent_path();
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "vesk-cli-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the real folder name.
    if (!::mkdtemp(pattern.data())) throw FileIoError("フォルダを作成できません", pattern);
    temporary_ = pattern;
    std::error_code ec;
    fs::create_directory_symlink(dir, temporary_ / "DATA", ec);
    if (ec) {
        const std::string link = pathText(temporary_ / "DATA");
        // The destructor does not run when the constructor throws, so the folder is removed here.
        fs::remove(temporary_, ec);
        throw FileIoError("フォルダを作成できません", link);
    }
    path_ = temporary_;
    linkText_ = pathText(temporary_ / "DATA");
    workText_ = pathText(dir);
}

std::string ProgramFolder::shown(const std::string& text) const {
    if (linkText_.empty()) return text;
    std::string r = text;
    // The search resumes after the inserted text, so a work path that contains the link's path
    // cannot loop forever.
    for (std::size_t at = r.find(linkText_); at != std::string::npos; at = r.find(linkText_, at + workText_.size()))
        r.replace(at, linkText_.size(), workText_);
    return r;
}

ProgramFolder::~ProgramFolder() {
    if (temporary_.empty()) return;
    std::error_code ec;
    fs::remove(temporary_ / "DATA", ec);  // the link only, never the work tree
    fs::remove(temporary_, ec);
}

} // namespace vesk::cli
