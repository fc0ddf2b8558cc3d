#pragma once
// The card preview: every cut page, large map and mini map of a card tree written as a PNG
// file, the card's palette applied, named after its card file (PDATA1/0002.png,
// MDATA/MAP1E123.png, MDATA/MAP1E123mini.png). vesk's card viewer shows the same pictures
// in the same order through previewEntries and previewPicture.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cardcheck/CardCheck.h"
#include "cardcheck/CardFiles.h"
#include "common/Disk.h"
#include "pictures/PngSave.h"

namespace vesk {

enum class PreviewWhat { Cuts, Maps, All };

enum class PreviewKind { CutPage, HallMap, MiniMap };

// One picture of a card: its file and what it shows.
struct PreviewEntry {
    std::string file;  // relative path ("PDATA1/0002.gdc", "MDATA/MAP1E123mini.dat")
    PreviewKind kind = PreviewKind::CutPage;
    int day = 0;
    int page = 0;      // a cut page's number
    std::string part;  // a map's hall part ("E123")
};

// The card's pictures in the preview's order: cut pages by day and page, then the hall maps,
// then the mini maps, each by day and part.
std::vector<PreviewEntry> previewEntries(const std::map<std::string, uint64_t>& files, PreviewWhat what);

// One picture as the preview draws it: palette indices, row by row.
struct PreviewPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
};

// Decodes one picture file of the card (a .gdc picture or a mini.dat file); one that does not
// decode, or is empty, throws FormatError naming `relative`.
PreviewPicture previewPicture(const std::string& pictureBytes, const std::string& relative);

struct PreviewResult {
    int written = 0;
    std::vector<CheckFinding> failures;  // pictures that did not decode, skipped
};

// Writes the PNG files below outDir. Without a readable Palette.pal nothing can be shown:
// that is thrown (VeskError naming the file). A card without pictures writes nothing.
// The PNGs are saved on out (a run's disk stops before the next picture once its token is set).
PreviewResult previewCard(const CardFiles& card, const std::filesystem::path& outDir, PreviewWhat what,
                          Disk& out = realDisk());

// Palette.pal as PNG colours: each 5-bit channel widened to 8 bits (v << 3 | v >> 2).
PngPalette pngPalette(const std::string& paletteBytes, const std::string& path);

// The PNG bytes of one picture file of the card (previewPicture with the palette).
std::string previewPng(const std::string& pictureBytes, const std::string& relative, const PngPalette& palette);

} // namespace vesk
