#pragma once
// The card preview: every cut page, large map and mini map of a card tree written as a PNG
// file, the card's palette applied, named after its card file (PDATA1/0002.png,
// MDATA/MAP1E123.png, MDATA/MAP1E123mini.png).
#include <filesystem>
#include <string>
#include <vector>

#include "cardcheck/CardCheck.h"
#include "cardcheck/CardFiles.h"
#include "pictures/PngSave.h"

namespace vesk {

enum class PreviewWhat { Cuts, Maps, All };

struct PreviewResult {
    int written = 0;
    std::vector<CheckFinding> failures;  // pictures that did not decode, skipped
};

// Writes the PNG files below outDir. Without a readable Palette.pal nothing can be shown:
// that is thrown (VeskError naming the file). A card without pictures writes nothing.
PreviewResult previewCard(const CardFiles& card, const std::filesystem::path& outDir, PreviewWhat what);

// Palette.pal as PNG colours: each 5-bit channel widened to 8 bits (v << 3 | v >> 2).
PngPalette pngPalette(const std::string& paletteBytes, const std::string& path);

// The PNG bytes of one picture file of the card (a .gdc picture or a mini.dat file).
std::string previewPng(const std::string& pictureBytes, const std::string& relative, const PngPalette& palette);

} // namespace vesk
