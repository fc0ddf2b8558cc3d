#include "cardcheck/CardPreview.h"

#include "cardcheck/CardPictureNames.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"
#include "pictures/GdcCodec.h"
#include "pictures/PictureFiles.h"

namespace vesk {

namespace {

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// "PDATA1/0002.gdc" -> "PDATA1/0002.png", "MDATA/MAP1E123mini.dat" -> "MDATA/MAP1E123mini.png".
std::string pngName(const std::string& relative) { return relative.substr(0, relative.rfind('.')) + ".png"; }

} // namespace

PngPalette pngPalette(const std::string& paletteBytes, const std::string& path) {
    const ByteReader in(paletteBytes, path);
    if (paletteBytes.size() != 512)
        in.fail("パレットの大きさが 512 バイトではありません (" + decimal(static_cast<long long>(paletteBytes.size())) +
                " バイト)");
    PngPalette palette;
    const auto widen = [](unsigned v) { return static_cast<uint8_t>(v << 3 | v >> 2); };
    for (std::size_t i = 0; i < 256; ++i) {
        const uint16_t c = in.u16(2 * i);
        palette[i] = {widen(c & 31), widen((c >> 5) & 31), widen((c >> 10) & 31)};
    }
    return palette;
}

std::string previewPng(const std::string& pictureBytes, const std::string& relative, const PngPalette& palette) {
    if (endsWith(relative, "mini.dat")) {
        const ByteReader in(pictureBytes, relative);
        const std::size_t size = 4 + kMiniGrid * kMiniGrid;
        if (pictureBytes.size() != size)
            in.fail("ミニ地図の大きさが " + decimal(static_cast<long long>(size)) + " バイトではありません (" +
                    decimal(static_cast<long long>(pictureBytes.size())) + " バイト)");
        return encodePng(kMiniGrid, kMiniGrid, PngColour::Indexed,
                         reinterpret_cast<const uint8_t*>(in.slice(4, kMiniGrid * kMiniGrid).data()), &palette, relative);
    }
    const GdcPicture picture = gdcDecode(pictureBytes, relative);
    if (picture.width == 0 || picture.height == 0) ByteReader(pictureBytes, relative).fail("画像の大きさが 0 です");
    return encodePng(picture.width, picture.height, PngColour::Indexed, picture.indices.data(), &palette, relative);
}

PreviewResult previewCard(const CardFiles& card, const std::filesystem::path& outDir, PreviewWhat what) {
    const CardFiles::Listing listing = card.list();
    const cardcheck::CardPictures pictures = cardcheck::cardPictures(listing.files);
    std::vector<std::string> chosen;
    if (what != PreviewWhat::Maps) chosen = pictures.cutPages;
    if (what != PreviewWhat::Cuts) {
        chosen.insert(chosen.end(), pictures.largeMaps.begin(), pictures.largeMaps.end());
        chosen.insert(chosen.end(), pictures.miniMaps.begin(), pictures.miniMaps.end());
    }
    PreviewResult result;
    if (chosen.empty()) return result;
    const std::string paletteFile = "SYSTEM/Palette.pal";
    const PngPalette palette = pngPalette(card.read(paletteFile), card.shown(paletteFile));
    for (const std::string& relative : chosen) {
        std::string png;
        try {
            png = previewPng(card.read(relative), relative, palette);
        } catch (const VeskError& e) {  // a damaged or unreadable picture: reported, skipped
            result.failures.push_back({true, relative, e.message()});
            continue;
        }
        const std::filesystem::path target = outDir / pngName(relative);
        if (!makeFolders(target.parent_path())) throw FileIoError("フォルダを作成できません", pathText(target.parent_path()));
        saveAtomic(target, png);
        ++result.written;
    }
    return result;
}

} // namespace vesk
