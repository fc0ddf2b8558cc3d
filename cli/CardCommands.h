#pragma once
// The card commands of vesk-cli: check and preview read a card tree on its own (no work
// tree, no catalog). Each returns the exit status (0 sound / done, 1 a problem found or a
// picture skipped); failures that stop the command are thrown as VeskError.
#include <filesystem>

#include "cardcheck/CardPreview.h"

namespace vesk::cli {

// vesk-cli check VESK_DS: the summary on standard output, one line per problem or warning on
// standard error.
int checkCard(const std::filesystem::path& card);

// vesk-cli preview VESK_DS OUTDIR [--what cuts|maps|all].
int previewCard(const std::filesystem::path& card, const std::filesystem::path& outDir, PreviewWhat what);

} // namespace vesk::cli
