#pragma once
// One circle cut made ready for indexing: decoded, widened to even sides with white,
// halved by area average, then padded with white to multiples of 8.
// Pure function of the file: safe to run ahead of the job on another thread.
#include <filesystem>

#include "pictures/GreyPicture.h"
#include "pictures/RgbPicture.h"

namespace vesk {

RgbPicture circleCutFrom(RgbPicture&& decoded);
// The same steps on a grey page at one byte per pixel: its RGB picture is circleCutFrom of
// the page's RGB picture.
GreyPicture circleCutFrom(GreyPicture&& decoded);

// A cut from its file, kept grey when the file is a grey picture without transparency.
GreyOrRgb prepareCircleCutKeepingGrey(const std::filesystem::path& png);
RgbPicture prepareCircleCut(const std::filesystem::path& png);

} // namespace vesk
