#pragma once
// One circle cut made ready for indexing: decoded, widened to even sides with white,
// halved by area average, then padded with white to multiples of 8.
// Pure function of the file: safe to run ahead of the job on another thread.
#include <filesystem>

#include "pictures/RgbPicture.h"

namespace vesk {

RgbPicture circleCutFrom(RgbPicture&& decoded);
RgbPicture prepareCircleCut(const std::filesystem::path& png);

} // namespace vesk
