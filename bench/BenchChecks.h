#pragma once
// Checks as the handheld would leave them, written into a data tree for the check list
// benchmarks.
#include <filesystem>

namespace vesk::bench {

// Replaces the check and purchase files of card (a VESK_DS folder) with `checks` checks
// spread over its days, 1000 at most per day (the import's limit); every third one
// visited, every fifth one with two purchases, colours 0..9.
void writeChecks(const std::filesystem::path& card, int checks);

} // namespace vesk::bench
