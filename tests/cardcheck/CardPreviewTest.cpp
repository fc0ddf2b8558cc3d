// The card preview: one PNG per cut page, large map and mini map, of the picture's size,
// every pixel the palette colour of its index.
#include <gtest/gtest.h>

#include "cardcheck/CardPreview.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "pictures/GdcCodec.h"
#include "pictures/PngLoad.h"
#include "tests/cardcheck/CardFixture.h"

namespace vesk {
namespace {

using namespace test;

// The 8-bit colour the preview shows for a 15-bit palette entry.
std::array<uint8_t, 3> shown(uint16_t c) {
    // Repeats the top three bits in the low ones so the full range is reached: 0 stays 0, 16
    // becomes 128 | 4 = 132 and 31 becomes 248 | 7 = 255.
    const auto widen = [](unsigned v) { return static_cast<uint8_t>(v << 3 | v >> 2); };
    // Red sits in the lowest five bits and blue in the highest, so 0x001F is pure red.
    return {widen(c & 31), widen((c >> 5) & 31), widen((c >> 10) & 31)};
}

// Compares a written PNG with the indices it shows.
void expectShows(const fs::path& png, int width, int height, const std::vector<uint8_t>& indices,
                 const std::string& palette) {
    // A failed ASSERT leaves this helper only; the calling test goes on to its next picture.
    ASSERT_TRUE(fs::exists(png)) << png;
    const RgbPicture picture = decodePng(slurp(png), png.string());
    ASSERT_EQ(picture.width, width) << png;
    ASSERT_EQ(picture.height, height) << png;
    const ByteReader pal(palette, "Palette.pal");
    // Wrong pixels are counted and reported once, so a bad picture gives one failure instead of
    // thousands.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // A palette entry is two bytes, so index 5 is read at offset 10.
        const auto want = shown(pal.u16(2 * indices[i]));
        const uint8_t* got = picture.rgb.data() + 3 * i;
        wrong += got[0] != want[0] || got[1] != want[1] || got[2] != want[2];
    }
    EXPECT_EQ(wrong, 0u) << png;
}

TEST(CardPreview, WritesEveryPictureWithThePalettesColours) {
    TempDir dir;
    const fs::path card = convertCard(dir.path(), sampleSource(dir.path()), "card", "both");
    const fs::path out = dir / "preview";
    const PreviewResult r = previewCard(DiskCard(card), out, PreviewWhat::All);
    EXPECT_TRUE(r.failures.empty());
    // 21 cut pages, 9 large maps and 9 mini maps, 39 files in all.
    EXPECT_EQ(r.written, 21 + 9 + 9);
    const std::string palette = slurp(card / "SYSTEM/Palette.pal");

    for (const char* page : {"PDATA1/0002", "PDATA2/0041", "PDATA3/0086"}) {
        const GdcPicture p = gdcDecode(slurp(card / (std::string(page) + ".gdc")), page);
        expectShows(out / (std::string(page) + ".png"), p.width, p.height, p.indices, palette);
    }
    const GdcPicture map = gdcDecode(slurp(card / "MDATA/MAP2W12.gdc"), "MAP2W12.gdc");
    expectShows(out / "MDATA/MAP2W12.png", map.width, map.height, map.indices, palette);
    const std::string mini = slurp(card / "MDATA/MAP3E456mini.dat");
    // The indices start after four leading bytes, one byte for each of the 64 x 64 = 4096 pixels.
    // A file of another length would make the index count disagree with the picture.
    expectShows(out / "MDATA/MAP3E456mini.png", 64, 64, std::vector<uint8_t>(mini.begin() + 4, mini.end()), palette);
    EXPECT_FALSE(fs::exists(out / "MDATA/MAP1E123.rak.png"));
}

TEST(CardPreview, ChoosesCutsOrMapsAndSkipsWhatDoesNotDecode) {
    TempDir dir;
    const fs::path card = convertCard(dir.path(), sampleSource(dir.path()), "card", "both");
    PreviewResult r = previewCard(DiskCard(card), dir / "cuts", PreviewWhat::Cuts);
    EXPECT_EQ(r.written, 21);
    EXPECT_FALSE(fs::exists(dir / "cuts/MDATA"));
    r = previewCard(DiskCard(card), dir / "maps", PreviewWhat::Maps);
    EXPECT_EQ(r.written, 18);
    EXPECT_FALSE(fs::exists(dir / "maps/PDATA1"));

    // The damage comes after the two runs above, which need the whole card for their counts of 21
    // and 18.
    spit(card / "PDATA1/0003.gdc", slurp(card / "PDATA1/0003.gdc").substr(0, 40));
    spit(card / "MDATA/MAP1E123mini.dat", "short");
    r = previewCard(DiskCard(card), dir / "damaged", PreviewWhat::All);
    // One cut page and one mini map drop out, 39 - 2 = 37; a picture that fails does not stop the
    // ones after it.
    EXPECT_EQ(r.written, 21 + 18 - 2);
    ASSERT_EQ(r.failures.size(), 2u);
    // Failures come in the order the pictures are taken, cut pages before maps.
    EXPECT_EQ(r.failures[0].file, "PDATA1/0003.gdc");
    EXPECT_EQ(r.failures[1].file, "MDATA/MAP1E123mini.dat");
    EXPECT_FALSE(fs::exists(dir / "damaged/PDATA1/0003.png"));

    // Without the palette nothing can be shown; a card without pictures writes nothing.
    fs::remove(card / "SYSTEM/Palette.pal");
    // A missing palette throws for the whole run, unlike a damaged picture, which is only listed
    // in failures.
    EXPECT_THROW(previewCard(DiskCard(card), dir / "none", PreviewWhat::All), VeskError);
    // This needs a folder of its own: dir/source already holds the catalog, and fs::copy without
    // an overwrite option throws on files that exist.
    const fs::path fresh = dir / "data-only";
    fs::create_directories(fresh);
    const fs::path data = convertCard(fresh, sampleSource(fresh), "card", "data");
    EXPECT_EQ(previewCard(DiskCard(data), fresh / "out", PreviewWhat::All).written, 0);
}

} // namespace
} // namespace vesk
