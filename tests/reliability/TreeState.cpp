/*
 * Turns folder trees into maps from relative path to bytes and compares them in memory, so a test
 * can set the state after a failed job against the states before it and after a complete run.
 * readTree folds stamped backup folder names into one, and compareTrees depends on that spelling
 * when it looks for a moved file. NthFault supplies the failure by installing its own hook in
 * FaultyDisk and counting the calls that reach it.
 */
#include "tests/reliability/TreeState.h"

#include <fstream>
#include <sstream>

#include "common/FolderLock.h"
#include "common/TreeCopy.h"
#include "common/AtomicFiles.h"

namespace vesk::test {

namespace {

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// "CheckList/Backup-20261215-040000-2/Check1.dat" -> "CheckList/Backup/Check1.dat".
std::string normalised(const std::string& rel) {
    const std::string mark = "CheckList/Backup-";
    const std::size_t at = rel.find(mark);
    if (at == std::string::npos) return rel;
    // The search starts behind the mark, so it finds the slash that ends the stamp and not the one
    // inside the mark.
    const std::size_t slash = rel.find('/', at + mark.size());
    if (slash == std::string::npos) return rel;
    return rel.substr(0, at) + "CheckList/Backup" + rel.substr(slash);
}

} // namespace

TreeState readTree(const fs::path& root) {
    TreeState state;
    std::error_code ec;
    // A missing root sets the error code, which ends the loop before its first step and gives an
    // empty state.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file())
            state[normalised(fs::relative(it->path(), root).generic_string())] = bytesOf(it->path());
    }
    return state;
}

std::vector<std::string> differences(const TreeState& a, const TreeState& b) {
    std::vector<std::string> out;
    // This pass finds lost and changed files, the second only added ones: {x:1, y:2} against {y:3,
    // z:4} gives "-x", "~y", "+z".
    for (const auto& [rel, bytes] : a) {
        const auto it = b.find(rel);
        if (it == b.end()) out.push_back("-" + rel);
        else if (it->second != bytes) out.push_back("~" + rel);
    }
    for (const auto& [rel, bytes] : b)
        if (!a.count(rel)) out.push_back("+" + rel);
    return out;
}

TreeState withoutLockFiles(TreeState state) {
    for (auto it = state.begin(); it != state.end();)
        it = fs::path(it->first).filename() == kLockFileName ? state.erase(it) : std::next(it);
    return state;
}

std::vector<std::string> tempFilesBelow(const fs::path& root) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (isTempFileName(it->path().filename())) found.push_back(fs::relative(it->path(), root).generic_string());
    }
    return found;
}

std::vector<std::string> compareTrees(const TreeState& before, const TreeState& finished, const TreeState& now) {
    std::vector<std::string> problems;
    for (const auto& [rel, bytes] : now) {
        const auto b = before.find(rel);
        const auto f = finished.find(rel);
        // Both the path and the bytes must match; a file that only the finished run has may be
        // absent from now without being reported.
        const bool isBefore = b != before.end() && b->second == bytes;
        const bool isFinished = f != finished.end() && f->second == bytes;
        if (!isBefore && !isFinished)
            problems.push_back(rel + ": neither the earlier nor the finished version (" + std::to_string(bytes.size()) +
                               " bytes)");
    }
    for (const auto& [rel, bytes] : before) {
        if (now.count(rel)) continue;
        // A check, memo or purchase file the deployment copy moved into the backup folder.
        const std::size_t slash = rel.rfind('/');
        // "CheckList/Check1.dat" becomes "CheckList/Backup/Check1.dat", the key readTree gives a
        // file in a stamped backup folder.
        const std::string backup = rel.substr(0, slash == std::string::npos ? 0 : slash + 1) + "Backup/" +
                                   rel.substr(slash == std::string::npos ? 0 : slash + 1);
        const auto moved = now.find(backup);
        if (moved == now.end() || moved->second != bytes) problems.push_back(rel + ": lost");
    }
    return problems;
}

void copyFolder(const fs::path& from, const fs::path& to) {
    // File by file: mingw's fs::copy refuses a folder that already exists.
    fs::create_directories(to);
    // The walk reaches a folder before its content, so the target folder exists when its files are
    // copied.
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) fs::create_directories(target);
        else fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
}

NthFault::NthFault(int n, std::function<void(int)> beforeEach) : n_(n), beforeEach_(std::move(beforeEach)) {
    // The hook holds this object's address, so the object must stay where it is. Calls count from
    // 1, hence n = 0 never matches, and later operations, such as a job's clean-up, succeed again.
    fault = [this](std::string_view op, const fs::path& target) {
        ++calls_;
        if (beforeEach_) beforeEach_(calls_);
        if (calls_ != n_) return false;
        failedOp_ = std::string(op);
        failedTarget_ = target;
        return true;
    };
}

} // namespace vesk::test
