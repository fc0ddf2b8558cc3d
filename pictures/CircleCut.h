#pragma once
// One circle cut made ready for indexing: decoded, widened to even sides with white,
// halved by area average, then padded with white to multiples of 8.
// Pure function of the file: safe to run ahead of the job on another thread.
#include <filesystem>

#include "pictures/GreyPicture.h"
#include "pictures/RgbPicture.h"

namespace vesk {

RgbPicture circleCutFrom(RgbPicture&& decoded);
// The same steps on a grey page at one byte per pixel: the result equals circleCutFrom of
// its RGB picture.
RgbPicture circleCutFrom(GreyPicture&& decoded);
RgbPicture prepareCircleCut(const std::filesystem::path& png);

} // namespace vesk
