#pragma once
// The files of a folder tree, compared across an interrupted job: each file afterwards must
// be its version from before the job or its version from a job that ran to the end, no
// temporary file may remain, and no earlier file may be lost.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace vesk::test {

namespace fs = std::filesystem;

// Relative generic path -> bytes. Files inside a check-file backup folder
// (CheckList/Backup-<stamp>/) are listed under "CheckList/Backup/<name>" so that runs made
// at different times compare.
using TreeState = std::map<std::string, std::string>;

TreeState readTree(const fs::path& root);

// Relative paths that differ between two states ("+" only in b, "-" only in a, "~" changed),
// for assertions that print short.
std::vector<std::string> differences(const TreeState& a, const TreeState& b);

// The state without the runs' lock files (.vesk-lock), which stay in the folders they guard.
TreeState withoutLockFiles(TreeState state);

// Relative paths of temporary files (vesk::isTempFileName) anywhere below root.
std::vector<std::string> tempFilesBelow(const fs::path& root);

// Problems found in `now` compared with `before` and `finished` (a run that completed):
// a file that is neither its earlier nor its finished version, or an earlier file that is
// gone without a copy in a backup folder. Empty when all is well.
std::vector<std::string> compareTrees(const TreeState& before, const TreeState& finished, const TreeState& now);

// Copies a whole folder tree (for a fresh "before" state per case).
void copyFolder(const fs::path& from, const fs::path& to);

// A disk double over the real disk that fails the n-th operation (1-based) of the saves and
// copies made on it (FaultyDisk's operations), and counts them all. n = 0 fails nothing.
class NthFault : public FaultyDisk {
public:
    explicit NthFault(int n, std::function<void(int call)> beforeEach = {});
    NthFault(const NthFault&) = delete;
    NthFault& operator=(const NthFault&) = delete;
    int calls() const { return calls_; }
    // The operation that was failed ("" when none) and its target.
    const std::string& failedOp() const { return failedOp_; }
    const fs::path& failedTarget() const { return failedTarget_; }

private:
    int n_;
    int calls_ = 0;
    std::string failedOp_;
    fs::path failedTarget_;
    std::function<void(int)> beforeEach_;
};

} // namespace vesk::test
