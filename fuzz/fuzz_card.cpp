// Card files of any bytes through the card check and the preview's picture decoding: each
// input is a list of files, [name index: 1 byte][length: 3 bytes little-endian][bytes],
// the name taken from the table below (index modulo its size; a later file of the same
// name replaces an earlier one). Files not named are absent. The check must give a
// verdict, never crash; a picture either becomes a PNG or is refused.
#include <cstdlib>
#include <cstring>

#include "cardcheck/CardCheck.h"
#include "cardcheck/CardPreview.h"
#include "common/errors.h"

using namespace vesk;

namespace {

const char* const kNames[] = {
    "CDATA/DEF.dat", "CDATA/L_Genre.dat", "CDATA/L_Date.dat", "CDATA/L_Block.dat", "CDATA/L_MapPos.dat",
    "CDATA/L_Map.dat", "CDATA/L_Area.dat", "CDATA/L_KArea.dat", "CDATA/I_Block.dat", "CDATA/MLMax.dat",
    "CDATA/L_DayTop.dat", "SYSTEM/Config.dat", "SYSTEM/GrpSize.dat", "SYSTEM/Palette.pal", "SYSTEM/vesk_chk.col",
    "CDATA/C_List1.dat", "CDATA/L_Page1.dat", "CDATA/L_BlkTop1.dat", "CDATA/C_Info1.dat", "DataFull/D_Full1.dat",
    "CheckList/Check1.dat", "CheckList/C_Memo1.dat", "CheckList/D_Buy1.dat", "CDATA/M1Map0.dat", "CDATA/M1Map1.dat",
    "CDATA/M1Map2.dat", "CDATA/M1Map3.dat", "CDATA/M1Map4.dat", "CDATA/C_List2.dat", "CDATA/L_Page2.dat",
    "CDATA/L_BlkTop2.dat", "CDATA/C_Info2.dat", "DataFull/D_Full2.dat", "CheckList/Check2.dat",
    "CheckList/C_Memo2.dat", "CheckList/D_Buy2.dat", "CDATA/M2Map0.dat", "CheckList/Check3.dat",
    "PDATA1/0002.gdc", "PDATA1/0003.gdc", "PDATA2/0041.gdc", "MDATA/MAP1E123.gdc", "MDATA/MAP1E123.rak",
    "MDATA/MAP1E123mini.dat", "MDATA/MAP1E456.gdc", "MDATA/MAP1E456.rak", "MDATA/MAP1E456mini.dat",
    "MDATA/MAP1W12.gdc", "MDATA/MAP1W12.rak", "MDATA/MAP1W12mini.dat", "MDATA/MAP2E123.gdc", "PDATA10/1800.gdc",
    ".vesk-lock", "CheckList/Backup-20261215-120000/Check1.dat", "CDATA/.vesk-tmp-DEF.dat.1", "CDATA/M2Map1.dat",
    "CDATA/M2Map2.dat", "CDATA/M2Map3.dat", "CDATA/M2Map4.dat",
};
constexpr std::size_t kNameCount = sizeof kNames / sizeof kNames[0];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    MemoryCard card;
    std::size_t at = 0;
    while (size - at >= 4) {
        const char* name = kNames[data[at] % kNameCount];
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
