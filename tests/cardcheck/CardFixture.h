#pragma once
// Cards for the card-check tests: the sample catalog converted by vesk-cli as a user runs
// it, and a card's files held in memory for damaging them.
#include <filesystem>
#include <string>

#include "cardcheck/CardFiles.h"
#include "tests/support/TestSupport.h"

namespace vesk::test {

struct CliOutcome {
    int status = -1;
    std::string out, err;
};

// Runs vesk-cli with the arguments (already quoted) inside `dir`, which gets the out/err files.
CliOutcome runCli(const fs::path& dir, const std::string& args);
std::string quoted(const fs::path& p);

// The sample catalog copied to dir/source, without the circle texts of the days in `skip`.
fs::path sampleSource(const fs::path& dir, const std::string& skipDays = {});

// vesk-cli convert SOURCE dir/<name> --type <type> --work dir/work; returns <name>/VESK_DS.
// A failed conversion fails the calling test (ADD_FAILURE).
fs::path convertCard(const fs::path& dir, const fs::path& source, const std::string& name, const std::string& type);

// Every file of a card folder, as the check lists it, held in memory.
MemoryCard loadCard(const fs::path& root);

} // namespace vesk::test
