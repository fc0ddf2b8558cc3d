/*
 * Turns a card's pictures into PNG files. The card's listing becomes an ordered list of entries,
 * then each entry's file is read, decoded to palette indices and encoded with the card's palette.
 * The palette is read once, before the first picture. Naming, decoding and encoding are separate
 * functions that touch no disk, so they can be used without writing files.
 */
#include "cardcheck/CardPreview.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "cardcheck/CardPictureNames.h"
#include "cardformat/DataTreeNames.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"
#include "common/text.h"
#include "pictures/GdcCodec.h"
#include "pictures/PictureFiles.h"

namespace vesk {

namespace {

bool endsWith(const std::string& s, const std::string& end) {
    // The length is compared first, as the subtraction would wrap round for a string shorter than
    // the ending.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// "PDATA1/0002.gdc" -> "PDATA1/0002.png", "MDATA/MAP1E123mini.dat" -> "MDATA/MAP1E123mini.png".
std::string pngName(const std::string& relative) { return relative.substr(0, relative.rfind('.')) + ".png"; }

} // namespace

PngPalette pngPalette(const std::string& paletteBytes, const std::string& path) {
    const ByteReader in(paletteBytes, path);
    if (paletteBytes.size() != kPaletteFile.size)
        in.fail("パレットの大きさが 512 バイトではありません (" + decimal(static_cast<long long>(paletteBytes.size())) +
                " バイト)");
    PngPalette palette;
    // Repeating the top bits at the bottom spreads 0..31 over the full 0..255: 31 gives 248 | 7 =
    // 255 and 16 gives 128 | 4 = 132. A plain shift would stop at 248.
    const auto widen = [](unsigned v) { return static_cast<uint8_t>(v << 3 | v >> 2); };
    for (std::size_t i = 0; i < 256; ++i) {
        const uint16_t c = in.u16(2 * i);
        // The first channel is in the lowest five bits, so 0x7C00 becomes {0, 0, 255}. Bit 15 is
        // ignored.
        palette[i] = {widen(c & 31), widen((c >> 5) & 31), widen((c >> 10) & 31)};
    }
    return palette;
}

std::vector<PreviewEntry> previewEntries(const std::map<std::string, uint64_t>& files, PreviewWhat what) {
    const cardcheck::CardPictures pictures = cardcheck::cardPictures(files);
    std::vector<PreviewEntry> cuts, maps, minis;
    if (what != PreviewWhat::Maps)
        for (const std::string& name : pictures.cutPages) {  // PDATA<day>/<nnnn>.gdc
            const std::size_t slash = name.find('/');
            // For "PDATA1/0002.gdc" the slash is at 6, so the day is the text from 5 up to it,
            // "1", and the page is the four characters after it, "0002", read as 2. std::stoi
            // throws on text without digits, so this relies on isCutPageName having accepted the
            // name.
            cuts.push_back({name, PreviewKind::CutPage, std::stoi(name.substr(5, slash - 5)),
                            std::stoi(name.substr(slash + 1, 4)), {}});
        }
    const auto mapEntry = [](const std::string& name, PreviewKind kind) {  // MDATA/MAP<day><part><suffix>
        std::string_view suffix;
        const int day = mapDayOf(name, &suffix);
        // "MDATA/MAP" is 9 characters long. For "MDATA/MAP1E123mini.dat" the part starts at 10 and
        // has 22 - 10 - 8 = 4 characters, "E123".
        const std::size_t start = 9 + std::to_string(day).size();
        return PreviewEntry{name, kind, day, 0, name.substr(start, name.size() - start - suffix.size())};
    };
    if (what != PreviewWhat::Cuts) {
        for (const std::string& name : pictures.largeMaps) maps.push_back(mapEntry(name, PreviewKind::HallMap));
        for (const std::string& name : pictures.miniMaps) minis.push_back(mapEntry(name, PreviewKind::MiniMap));
    }
    const auto byDayAndPlace = [](const PreviewEntry& a, const PreviewEntry& b) {
        // Maps all have page 0 and cut pages an empty part, so one comparison serves the three
        // groups. The day is compared as a number, where the name order would put day 10 before
        // day 2.
        return std::tie(a.day, a.page, a.part) < std::tie(b.day, b.page, b.part);
    };
    std::vector<PreviewEntry> entries;
    // Each group is sorted by itself before it is appended, which keeps the kinds apart whatever
    // their days.
    for (std::vector<PreviewEntry>* group : {&cuts, &maps, &minis}) {
        std::sort(group->begin(), group->end(), byDayAndPlace);
        entries.insert(entries.end(), group->begin(), group->end());
    }
    return entries;
}

PreviewPicture previewPicture(const std::string& pictureBytes, const std::string& relative) {
    if (endsWith(relative, std::string(kMiniMapSuffix))) {
        const ByteReader in(pictureBytes, relative);
        // A mini map is a 4-byte header and then one palette index for each cell of a square grid.
        // The exact length is required, so the slice below fits.
        const std::size_t size = 4 + kMiniGrid * kMiniGrid;
        if (pictureBytes.size() != size)
            in.fail("ミニ地図の大きさが " + decimal(static_cast<long long>(size)) + " バイトではありません (" +
                    decimal(static_cast<long long>(pictureBytes.size())) + " バイト)");
        const std::string_view grid = in.slice(4, kMiniGrid * kMiniGrid);
        return {kMiniGrid, kMiniGrid, std::vector<uint8_t>(grid.begin(), grid.end())};
    }
    GdcPicture picture = gdcDecode(pictureBytes, relative);
    // An empty picture decodes without an error, so it is refused here, before it can reach the
    // PNG encoder.
    if (picture.width == 0 || picture.height == 0) ByteReader(pictureBytes, relative).fail("画像の大きさが 0 です");
    return {picture.width, picture.height, std::move(picture.indices)};
}

std::string previewPng(const std::string& pictureBytes, const std::string& relative, const PngPalette& palette) {
    const PreviewPicture picture = previewPicture(pictureBytes, relative);
    return encodePng(picture.width, picture.height, PngColour::Indexed, picture.indices.data(), &palette, relative);
}

PreviewResult previewCard(const CardFiles& card, const std::filesystem::path& outDir, PreviewWhat what, Disk& out) {
    const std::vector<PreviewEntry> chosen = previewEntries(card.list().files, what);
    PreviewResult result;
    // Returns before the palette is read, so a card without pictures of the chosen kind needs no
    // palette.
    if (chosen.empty()) return result;
    const std::string paletteFile = kPaletteFile.path();
    const PngPalette palette = pngPalette(card.read(paletteFile), card.shown(paletteFile));
    for (const PreviewEntry& entry : chosen) {
        const std::string& relative = entry.file;
        std::string png;
        try {
            // Only reading, decoding and encoding are inside the try. A failure to make a folder
            // or save a file concerns the output and would likely repeat, so it ends the run; the
            // PNGs saved before it remain.
            png = previewPng(card.read(relative), relative, palette);
        } catch (const VeskError& e) {  // a damaged or unreadable picture: reported, skipped
            result.failures.push_back({true, relative, e.message()});
            continue;
        }
        const std::filesystem::path target = outDir / pngName(relative);
        if (!out.makeFolders(target.parent_path()))
            throw FileIoError("フォルダを作成できません", pathText(target.parent_path()));
        saveAtomic(out, target, png);
        ++result.written;
    }
    return result;
}

} // namespace vesk
