#pragma once
// The card commands of vesk-cli: check and preview read a card tree on its own (no catalog;
// the check reads the work tree the card was copied from when told it). Each returns the
// exit status (0 sound / done, 1 a problem found or a picture skipped); failures that stop
// the command are thrown as VeskError.
#include <filesystem>
#include <optional>

#include "cardcheck/CardPreview.h"
#include "cardformat/WorkTree.h"

namespace vesk::cli {

// vesk-cli check VESK_DS [--work DIR]: the summary on standard output, one line per problem
// or warning on standard error. workTree (--work): the work tree the card was copied from,
// which must hold the card's catalog; a cut page the card's page index lists and both lack
// is then a warning, not a problem.
int checkCard(const std::filesystem::path& card, const std::optional<WorkTree>& workTree = std::nullopt);

// vesk-cli preview VESK_DS OUTDIR [--what cuts|maps|all].
// out: where the PNGs are saved (vesk-cli: the system's files, stopping at a signal).
int previewCard(const std::filesystem::path& card, const std::filesystem::path& outDir, PreviewWhat what, Disk& out);

} // namespace vesk::cli
