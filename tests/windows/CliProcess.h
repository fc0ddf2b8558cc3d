#pragma once
// vesk-cli.exe of the build started as a process of its own, and the trees it writes read
// back, for the Windows suites (the Linux suites start it through a POSIX shell).
#include <map>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace vesk::test {

struct CliOutcome {
    unsigned long status = 0;
    std::string out, err;
};

// Runs vesk-cli.exe with the arguments (UTF-8), its output into files of dir.
CliOutcome runCli(const fs::path& dir, const std::vector<std::string>& args);
// A copy of samples/catalog at `to`.
fs::path copySample(const fs::path& to);
// A path as UTF-8 text.
std::string text(const fs::path& p);
// Every file below root with its bytes, by relative name.
std::map<std::string, std::string> treeBytes(const fs::path& root);

} // namespace vesk::test
