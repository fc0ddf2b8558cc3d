// Card files of any bytes through the card check and the preview's picture decoding: each
// input is a list of files, [name index: 1 byte][length: 3 bytes little-endian][bytes],
// the name taken from the table below (built from the tree's file descriptions) (index modulo its size; a later file of the same
// name replaces an earlier one). Files not named are absent. The check must give a
// verdict, never crash; a picture either becomes a PNG or is refused.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cardcheck/CardCheck.h"
#include "cardcheck/CardPreview.h"
#include "cardformat/DataTreeNames.h"
#include "common/errors.h"

using namespace vesk;

namespace {

// The card's files by their descriptions (cardformat/DataTreeNames.h), in the order of the
// name indexes the corpus was packed with (make_card_corpus.py): never reorder, only append.
std::vector<std::string> cardNames() {
    std::vector<std::string> names;
    for (const TreeFile* f : {&kDefFile, &kGenreFile, &kDateFile, &kBlockFile, &kMapPosFile, &kMapNameFile, &kAreaFile,
                              &kWideAreaFile, &kBlockAreaFile, &kMapListMaxFile, &kDayTopFile, &kConfigFile,
                              &kGrpSizeFile, &kPaletteFile, &kColourFile})
        names.push_back(f->path());
    const auto day = [&](int d) {
        for (const TreeFile* f : {&kCircleListFile, &kPageIndexFile, &kBlockTopsFile, &kCircleInfoFile, &kFullTextFile,
                                  &kCheckFile, &kMemoFile, &kPurchaseFile})
            names.push_back(f->path(d));
    };
    day(1);
    for (int k = 0; k < static_cast<int>(kMapLists); ++k) names.push_back(kMapListFile.path(1, k));
    day(2);
    names.push_back(kMapListFile.path(2, 0));
    names.push_back(kCheckFile.path(3));
    names.push_back(kCutPageFile.path(1, 2));
    names.push_back(kCutPageFile.path(1, 3));
    names.push_back(kCutPageFile.path(2, 41));
    for (const char* part : kHallParts)
        for (const TreeFile* f : {&kMapPictureFile, &kMapBlankFile, &kMiniMapFile}) names.push_back(f->path(1, 0, part));
    names.push_back(kMapPictureFile.path(2, 0, kHallParts[0]));
    names.push_back(kCutPageFile.path(10, 1800));
    names.push_back(kLockFile.path());
    names.push_back(kCheckListBackup.path() + "20261215-120000/" + kCheckFile.fileName(1));
    names.push_back(std::string(kCDataFolder) + "/" + kTemporaryFile.fileName() + kDefFile.fileName() + ".1");
    for (int k = 1; k < static_cast<int>(kMapLists); ++k) names.push_back(kMapListFile.path(2, k));
    return names;
}
const std::vector<std::string> kNames = cardNames();
const std::size_t kNameCount = kNames.size();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    MemoryCard card;
    std::size_t at = 0;
    while (size - at >= 4) {
        const std::string& name = kNames[data[at] % kNameCount];
        std::size_t length = data[at + 1] | data[at + 2] << 8 | static_cast<std::size_t>(data[at + 3]) << 16;
        at += 4;
        length = std::min(length, size - at);
        card.files[name].assign(reinterpret_cast<const char*>(data + at), length);
        at += length;
    }
    const CheckReport report = checkCard(card);
    if (report.problems() + report.warnings() != static_cast<int>(report.findings.size())) std::abort();
    (void)summaryLines(report, 1234);

    // The preview of each picture, with the card's palette or a grey one.
    PngPalette palette{};
    try {
        palette = pngPalette(card.read("SYSTEM/Palette.pal"), "Palette.pal");
    } catch (const VeskError&) {
    }
    for (const auto& [name, bytes] : card.files) {
        const auto endsWith = [&name = name](const char* end) {
            const std::size_t n = std::strlen(end);
            return name.size() >= n && name.compare(name.size() - n, n, end) == 0;
        };
        if (!endsWith(".gdc") && !endsWith("mini.dat")) continue;
        try {
            const std::string png = previewPng(bytes, name, palette);
            if (png.size() < 8 || png.compare(1, 3, "PNG") != 0) std::abort();
        } catch (const VeskError&) {
        }
    }
    return 0;
}
