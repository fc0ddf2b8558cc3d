// The card check of the pictures: GrpSize.dat, Palette.pal, every cut page (with those the
// page index lists and the card lacks), and each map day's large maps, blank files and mini
// maps.
#include <algorithm>
#include <thread>

#include "cardcheck/CardChecker.h"
#include "cardcheck/CardPictureNames.h"
#include "cardformat/DataTreeNames.h"
#include "common/errors.h"
#include "common/text.h"
#include "pictures/GdcCodec.h"
#include "pictures/PrepareAhead.h"

namespace vesk::cardcheck {

namespace {

std::string n(std::size_t v) { return decimal(static_cast<long long>(v)); }

} // namespace

// Works in three steps whose order matters: the limits and the palette are read first, then the
// picture scans are queued, then the verdicts are given in the order the scans were queued.
void Checker::checkPictures() {
    const CardPictures pictures = cardPictures(files_);
    const std::string grpSizeFile = kGrpSizeFile.path(), paletteFile = kPaletteFile.path();
    const bool any = has(paletteFile) || has(grpSizeFile) || !pictures.cutPages.empty() ||
                     !pictures.mapDays.empty();
    if (!any) return;  // a data-only card
    if (const auto bytes = need(grpSizeFile))
        if (sizeIs(grpSizeFile, bytes->size(), kGrpSizeFile.size)) {
            const ByteReader in(*bytes, grpSizeFile);
            // In the order checkPicture and checkMapDay use them: the most pixels of a cut page,
            // the most pixels of a map, and the greatest length of a picture file in bytes. While
            // grpSize_ is empty, the pixel limits fall back to UINT32_MAX and the length is not
            // compared.
            grpSize_ = {static_cast<uint32_t>(in.int32(0)), static_cast<uint32_t>(in.int32(4)),
                        static_cast<uint32_t>(in.int32(8))};
        }
    if (const auto bytes = need(paletteFile))
        if (sizeIs(paletteFile, bytes->size(), kPaletteFile.size)) {
            const ByteReader in(*bytes, paletteFile);
            if (in.u16(0) != 0) problem(paletteFile, "0 番の色が 0 ではありません");
            RecordFaults faults;
            // A colour fills bits 0 to 14, so 0x7FFF passes and 0x8000 is a fault. The faults of
            // all 256 entries are gathered before they are reported.
            for (std::size_t i = 0; i < 256; ++i)
                if (in.u16(2 * i) & 0x8000) faults.add("15 ビットの色の最上位ビットが立っています", i, "");
            faults.report(report_.findings, paletteFile);
        }
    // Reading and scanning the pictures is most of the check's time: it runs ahead on every
    // processor, the verdicts are given here in the pictures' order.
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the number is unknown, hence the minimum of one
    // worker above.
    PrepareAhead<PictureScan> scans(workers, 4 * static_cast<std::size_t>(workers));
    const auto scanAhead = [&](const std::string& file) {
        // Only files on the card are queued, because checkPicture returns before take() for a
        // missing one. Queuing a missing file would shift the results and give later pictures the
        // scan of another. The name is captured by value, since the path made for a map is a
        // temporary that ends before the scan may run.
        if (has(file)) scans.submit([this, file] { return scanPicture(file); });
    };
    // This order must stay that of the checkPicture calls below: cut pages by name, then the maps
    // by day and hall part.
    for (const std::string& page : pictures.cutPages) scanAhead(page);
    for (int day : pictures.mapDays)
        for (const char* part : kHallParts) scanAhead(kMapPictureFile.path(day, 0, part));
    scans_ = &scans;
    // The cut pages in name order: those on the card, and where the card holds the picture
    // part, those the page index lists that it lacks.
    std::map<std::string, int> cutPages;
    // Pages on the card get day 0. The insert below does not replace existing keys, so only pages
    // the card lacks carry the day of the index that lists them, which missingCutPage needs for
    // its message.
    for (const std::string& page : pictures.cutPages) cutPages.emplace(page, 0);
    if (has(paletteFile)) cutPages.insert(listedCutPages_.begin(), listedCutPages_.end());
    for (const auto& [page, day] : cutPages) {
        // A missing page had no scan queued, so skipping it here keeps the results in step.
        if (!has(page)) {
            missingCutPage(page, day);
            continue;
        }
        ++report_.summary.cutPages;
        checkPicture(page, grpSize_ ? (*grpSize_)[0] : UINT32_MAX, "カット", nullptr);
    }
    for (int day : pictures.mapDays) checkMapDay(day);
    // The scans are local to this method, so the pointer must not outlive it. With a null pointer
    // checkPicture scans the file itself.
    scans_ = nullptr;
}

// A page the work tree lacks as well is only a warning. It is a problem when the work tree has it,
// or when no work tree was given to compare with.
void Checker::missingCutPage(const std::string& file, int day) {
    const std::string listing = kPageIndexFile.fileName(day) + " に載っています";
    if (options_.workTree && !inWorkTree(file))
        warning(file, "カットページがありません (" + listing + "が、作業フォルダにもありません)");
    else
        problem(file, "カットページがありません (" + listing + ")");
}

bool Checker::inWorkTree(const std::string& file) {
    // The work tree is listed once, at the first missing page, and the listing is kept for the
    // later ones. The caller must have made sure that options_.workTree is set.
    if (!workTreeFiles_) workTreeFiles_ = options_.workTree->list().files;
    return workTreeFiles_->count(file) != 0;
}

// Runs on the worker threads, so it reports nothing itself: a VeskError becomes text in the
// result, and checkPicture turns that into a problem on its own thread.
Checker::PictureScan Checker::scanPicture(const std::string& file) const {
    PictureScan scan;
    try {
        const std::string bytes = card_.read(file);
        scan.size = bytes.size();
        try {
            // The inner try keeps a decoding failure apart from a reading failure. The size is
            // already set by then, so the file's length can still be judged.
            scan.summary = gdcScan(bytes, file);
        } catch (const VeskError& e) {
            scan.unreadable = "画像を読み込めません (" + e.message() + ")";
        }
    } catch (const VeskError& e) {
        scan.readError = e.message();
    }
    return scan;
}

void Checker::checkMapDay(int day) {
    for (const char* part : kHallParts) {
        // Stays empty when the large map is missing or cannot be scanned. The blank file is then
        // only looked for, as there is nothing to compare it with.
        std::optional<std::pair<int, int>> size;
        const std::string map = kMapPictureFile.path(day, 0, part);
        if (has(map)) ++report_.summary.maps;
        checkPicture(map, grpSize_ ? (*grpSize_)[1] : UINT32_MAX, "地図", &size);
        // The blank file: the large map's width and height, then width x height + 4 zeros.
        const std::string blank = kMapBlankFile.path(day, 0, part);
        // Only the first 4 bytes are read, since the full length is known from the listing.
        if (const auto head = need(blank, 4); head && size) {
            // The 8 is 4 bytes of width and height plus the 4 extra zeros: a 640×480 map needs
            // 307200 + 8 = 307208 bytes. The factors are widened before multiplying so that the
            // product cannot overflow an int.
            const uint64_t expected = static_cast<uint64_t>(size->first) * static_cast<uint64_t>(size->second) + 8;
            sizeIs(blank, files_[blank], expected, "地図の大きさ " + n(size->first) + "×" + n(size->second) + " ");
            // A blank file shorter than 4 bytes has no complete header to compare.
            if (head->size() == 4) {
                const ByteReader in(*head, blank);
                if (in.u16(0) != size->first || in.u16(2) != size->second)
                    problem(blank, "記録された大きさ " + n(in.u16(0)) + "×" + n(in.u16(2)) + " が地図の大きさと異なります");
            }
        }
        const std::string mini = kMiniMapFile.path(day, 0, part);
        if (has(mini)) ++report_.summary.miniMaps;
        // The limit of 0 asks for the file without its contents; the length comes from the
        // listing.
        if (need(mini, 0)) sizeIs(mini, files_[mini], kMiniMapFile.size);
    }
}

// Gives the verdicts on one picture. A read or decoding failure ends the check early, while the
// faults of size, pixel count and colour 0 are reported side by side. The caller's size is filled
// only when the scan succeeded, even if the picture has other faults.
void Checker::checkPicture(const std::string& file, uint32_t maxPixels, const char* kind,
                           std::optional<std::pair<int, int>>* size) {
    if (!has(file)) {
        need(file);  // the missing file's problem
        return;
    }
    if (eventPump_) eventPump_();
    // Scanned ahead, in the order of the calls here.
    const PictureScan scan = scans_ ? scans_->take() : scanPicture(file);
    if (scan.readError) {
        problem(file, *scan.readError);
        return;
    }
    // Tested before the decoding result, so a file that is both too long and undecodable gets both
    // problems.
    if (grpSize_ && scan.size > (*grpSize_)[2])
        problem(file, "ファイルの長さ " + n(scan.size) + " バイトが GrpSize.dat の最大 (" + n((*grpSize_)[2]) +
                          " バイト) を超えています");
    if (scan.unreadable) {
        problem(file, *scan.unreadable);
        return;
    }
    const GdcSummary& picture = *scan.summary;
    const std::string dimensions = n(static_cast<std::size_t>(picture.width)) + "×" + n(static_cast<std::size_t>(picture.height));
    if (picture.width == 0 || picture.height == 0 || picture.width % 8 != 0 || picture.height % 8 != 0)
        problem(file, "画像の大きさ " + dimensions + " が 8 の倍数ではありません");
    const uint64_t pixels = static_cast<uint64_t>(picture.width) * static_cast<uint64_t>(picture.height);
    if (pixels > maxPixels)
        problem(file, "画像の大きさ " + dimensions + " が GrpSize.dat の" + kind + "の最大画素数 (" + n(maxPixels) +
                          ") を超えています");
    const std::size_t zeros = picture.zeroPixels;
    if (zeros > 0) problem(file, "パレット番号 0 の画素が " + n(zeros) + " 個あります");
    if (size) *size = std::make_pair(picture.width, picture.height);
}

} // namespace vesk::cardcheck
