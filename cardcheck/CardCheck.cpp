/*
 * Runs the check of a card tree and puts the result into words. checkCard makes a Checker, whose
 * run() lists the card once, sets aside the files that are not card data, then checks the files
 * written once, the days, the check files and the pictures. That order is needed because the first
 * step fills the tables and the day list that later steps compare against. A table that could not
 * be read stays unset, and comparisons that need it are skipped. Findings gather in one report,
 * from which the counts and the summary lines are derived.
 */
#include "cardcheck/CardCheck.h"


#include "cardcheck/CardChecker.h"
#include "cardformat/DataTreeNames.h"
#include "cardformat/DayFiles.h"
#include "cardformat/ReadBack.h"
#include "common/ColourFileFormat.h"
#include "common/FolderLock.h"
#include "common/TreeCopy.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/text.h"

namespace vesk {

namespace {

std::string n(std::size_t v) { return decimal(static_cast<long long>(v)); }

} // namespace

bool isLockFile(const std::string& relative) { return kLockFile.matches(relative); }
bool isBackupFile(const std::string& relative) { return kCheckListBackup.matches(relative); }
bool isTemporaryFile(const std::string& relative) { return kTemporaryFile.matches(relative); }
bool isIncompleteMark(const std::string& relative) { return kIncompleteMark.matches(relative); }

const char* const kIncompleteCardMessage =
    "前回のカードへの書き込みが最後まで終わっていません。もう一度データ変換を行ってください。";

// Counted afresh from the findings at each call, a problem adding 1 and a warning 0, so the number
// cannot drift from the list.
int CheckReport::problems() const {
    int count = 0;
    for (const CheckFinding& f : findings) count += f.problem;
    return count;
}

int CheckReport::warnings() const { return static_cast<int>(findings.size()) - problems(); }

// The Checker keeps references to all three arguments, so it must not outlive this call. run()
// moves the report out, which makes a Checker good for one run.
CheckReport checkCard(const CardFiles& card, const CheckOptions& options, const std::function<void()>& eventPump) {
    return cardcheck::Checker(card, options, eventPump).run();
}

std::vector<std::string> summaryLines(const CheckReport& report, std::optional<uint64_t> freeBytes) {
    const CardSummary& s = report.summary;
    std::vector<std::string> lines;
    std::string days = "日数: " + n(s.days.size());
    // Comparing addresses finds the first day, which opens the bracket; later days get a
    // separator. Two days, the first with 120 circles and the second skipped, give "日数: 2 (1日目 120
    // サークル、2日目 なし)".
    for (const CheckedDay& d : s.days)
        days += (&d == &s.days.front() ? " (" : "、") + n(static_cast<std::size_t>(d.day)) + "日目 " +
                (d.present ? n(static_cast<std::size_t>(d.circles)) + " サークル" : std::string("なし"));
    if (!s.days.empty()) days += ")";
    lines.push_back(days);
    lines.push_back("カットページ " + n(static_cast<std::size_t>(s.cutPages)) + " 枚、地図 " +
                    n(static_cast<std::size_t>(s.maps)) + " 枚、ミニ地図 " + n(static_cast<std::size_t>(s.miniMaps)) +
                    " 枚");
    lines.push_back("合計 " + megabytes(s.totalBytes) + " MB (" + decimal(static_cast<long long>(s.totalBytes)) +
                    " バイト)");
    if (freeBytes) lines.push_back("空き容量 " + megabytes(*freeBytes) + " MB");
    const std::string warnings = "警告 " + n(static_cast<std::size_t>(report.warnings())) + " 件";
    // Warnings alone keep the good verdict and are named only when there are some. Beside problems
    // the warning count is given even when it is 0.
    if (report.sound())
        lines.push_back(report.warnings() ? "問題はありません、" + warnings : std::string("問題はありません"));
    else
        lines.push_back("問題 " + n(static_cast<std::size_t>(report.problems())) + " 件、" + warnings);
    return lines;
}

namespace cardcheck {

// The test sees the count before it is raised, so only the first call for a kind stores its record
// and detail. Records must be added in ascending order for the stored one to be the lowest.
void RecordFaults::add(const std::string& kind, std::size_t record, const std::string& detail) {
    Tally& t = tallies_[kind];
    if (t.count++ == 0) {
        t.first = record;
        t.detail = detail;
    }
}

// The map orders the findings by the text of the kind, not by record. Each is a problem, and
// without faults nothing is added.
void RecordFaults::report(std::vector<CheckFinding>& findings, const std::string& file) const {
    for (const auto& [kind, t] : tallies_)
        findings.push_back({true, file, kind + " (" + n(t.count) + " 件、最初は記録 " + n(t.first) + ": " + t.detail + ")"});
}

void Checker::problem(const std::string& file, const std::string& what) { report_.findings.push_back({true, file, what}); }
void Checker::warning(const std::string& file, const std::string& what) { report_.findings.push_back({false, file, what}); }

// Presence is judged by files_, so this works only after run() has filled it, and a file that
// run() set aside counts as missing.
std::optional<std::string> Checker::need(const std::string& file, std::size_t limit) {
    if (!has(file)) {
        problem(file, "ファイルが見つかりません");
        return std::nullopt;
    }
    // A read failure becomes a finding and gives the caller the same nullopt as a missing file, so
    // the rest of the card is still checked.
    try {
        return card_.read(file, limit);
    } catch (const VeskError& e) {
        problem(file, e.message());
        return std::nullopt;
    }
}

// A reason carries its own trailing space. With the reason "件数 12 ", 50 bytes expected and 48
// found, the text is "ファイルが短すぎます (件数 12 で50 バイト必要、48 バイトしかありません)".
bool Checker::sizeIs(const std::string& file, std::size_t size, std::size_t expected, const std::string& reason) {
    const std::string because = reason.empty() ? std::string() : reason + "で";
    if (size < expected)
        problem(file, "ファイルが短すぎます (" + because + n(expected) + " バイト必要、" + n(size) + " バイトしかありません)");
    else if (size > expected)
        problem(file, "ファイルが長すぎます (" + because + n(expected) + " バイトのはずが " + n(size) + " バイトあります)");
    return size == expected;
}

// The size must fit exactly: a count of 3 with 4-byte records needs 2 + 12 = 14 bytes. A caller
// that gets a count may therefore read records 0 to count - 1 without passing the end.
std::optional<std::size_t> Checker::countedRecords(const std::string& file, const std::string& bytes,
                                                   std::size_t recordSize) {
    // The count itself takes two bytes. A shorter file is certain to fail sizeIs, which is called
    // here just to make the finding.
    if (bytes.size() < 2) {
        sizeIs(file, bytes.size(), 2);
        return std::nullopt;
    }
    const std::size_t count = ByteReader(bytes, file).u16(0);
    if (!sizeIs(file, bytes.size(), 2 + recordSize * count, "件数 " + n(count) + " ")) return std::nullopt;
    return count;
}

// The result leaves the choice to the caller: the circle list and the details stop at a mismatch,
// while the map lists go on to their records.
bool Checker::countIs(const std::string& file, std::size_t count, std::size_t expected, const std::string& source) {
    if (count != expected)
        problem(file, "件数 " + n(count) + " が" + source + " (" + n(expected) + ") と一致しません");
    return count == expected;
}

CheckReport Checker::run() {
    const CardFiles::Listing listing = card_.list();
    for (const auto& [folder, reason] : listing.unreadable)
        problem(folder.empty() ? "." : folder, "フォルダの内容を読み込めません (" + reason + ")");
    // What is skipped in this loop is neither added to totalBytes nor entered in files_, so the
    // later checks do not see it.
    for (const auto& [file, size] : listing.files) {
        if (isLockFile(file) || isBackupFile(file)) continue;
        if (isIncompleteMark(file)) {
            if (!options_.ignoreIncompleteMark) problem(file, kIncompleteCardMessage);
            continue;
        }
        if (isTemporaryFile(file)) {
            warning(file, "中断された作業の一時ファイルが残っています");
            continue;
        }
        files_[file] = size;
        report_.summary.totalBytes += size;
    }
    checkOnceFiles();
    checkDays();
    checkCheckFiles();
    checkPictures();
    return std::move(report_);
}

// The files a conversion writes once: their sizes, and the tables later checks need.
void Checker::checkOnceFiles() {
    if (auto b = need(kDefFile.path())) sizeIs(kDefFile.path(), b->size(), kDefFile.size);
    if (auto b = need(kGenreFile.path())) countedRecords(kGenreFile.path(), *b, kGenreFile.recordSize);
    if (auto b = need(kDateFile.path())) countedRecords(kDateFile.path(), *b, kDateFile.recordSize);
    if (auto b = need(kBlockFile.path())) {
        blocks_ = countedRecords(kBlockFile.path(), *b, kBlockFile.recordSize);
        // The excess is reported once, and later comparisons then use the limit in place of the
        // count.
        if (blocks_ && *blocks_ > kMaxBlocks) {
            problem(kBlockFile.path(), "ブロック数 " + n(*blocks_) + " が " + n(kMaxBlocks) + " を超えています");
            blocks_ = kMaxBlocks;
        }
    }
    if (auto b = need(kMapNameFile.path())) maps_ = countedRecords(kMapNameFile.path(), *b, kMapNameFile.recordSize);
    if (auto b = need(kAreaFile.path())) areas_ = countedRecords(kAreaFile.path(), *b, kAreaFile.recordSize);
    if (auto b = need(kWideAreaFile.path())) {
        const auto wide = countedRecords(kWideAreaFile.path(), *b, kWideAreaFile.recordSize);
        // Compared only when both counts were read, so that damage to one file is not also
        // reported under the other's name.
        if (wide && areas_) countIs(kWideAreaFile.path(), *wide, *areas_, " L_Area.dat のエリア数");
    }
    if (auto b = need(kMapPosFile.path())) {
        if (const auto count = countedRecords(kMapPosFile.path(), *b, kMapPosFile.recordSize)) {
            const ByteReader in(*b, kMapPosFile.path());
            RecordFaults faults;
            for (std::size_t i = 0; i < *count; ++i) {
                // The record's first byte is the block index and the second the space number. They
                // are joined into one 16-bit key: block 3 and space 20 give 3 * 256 + 20 = 788.
                const uint8_t block = in.u8(2 + kMapPosFile.recordSize * i);
                // With no blocks at all, index 0 still passes and index 1 does not.
                if (blocks_ && block >= std::max<std::size_t>(*blocks_, 1))
                    faults.add("ブロック番号が範囲外です", i, n(block) + "、ブロック数 " + n(*blocks_));
                spaces_.insert(static_cast<uint16_t>(block << 8 | in.u8(3 + kMapPosFile.recordSize * i)));
            }
            faults.report(report_.findings, kMapPosFile.path());
            spacesKnown_ = true;
        }
    }
    if (auto b = need(kBlockAreaFile.path())) {
        const std::string file = kBlockAreaFile.path();
        const std::size_t record = kBlockAreaFile.recordSize;
        // The count in this file is that of the blocks, not of the pairs, so countedRecords does
        // not fit. The number of pairs follows from the size: 12 bytes hold (12 - 2) / 2 = 5
        // pairs, whatever the count says.
        if (b->size() < 2 || (b->size() - 2) % record != 0) {
            problem(file, "ファイルの大きさ " + n(b->size()) + " バイトが件数と 2 バイトの組に合いません");
        } else {
            const ByteReader in(*b, file);
            if (blocks_) countIs(file, in.u16(0), *blocks_, " L_Block.dat のブロック数");
            RecordFaults faults;
            for (std::size_t i = 0; 2 + record * i < b->size(); ++i) {
                const uint8_t area = in.u8(2 + record * i), map = in.u8(3 + record * i);
                if (areas_ && area >= *areas_) faults.add("エリア番号が範囲外です", i, n(area) + "、エリア数 " + n(*areas_));
                if (maps_ && map >= *maps_) faults.add("地図番号が範囲外です", i, n(map) + "、地図数 " + n(*maps_));
            }
            faults.report(report_.findings, file);
        }
    }
    // Stays unset when the size is wrong, and checkMapLists then leaves out its comparison with
    // this maximum.
    if (auto b = need(kMapListMaxFile.path()))
        if (sizeIs(kMapListMaxFile.path(), b->size(), kMapListMaxFile.size)) mapListMax_ = ByteReader(*b, kMapListMaxFile.path()).u16(0);
    if (auto b = need(kConfigFile.path())) sizeIs(kConfigFile.path(), b->size(), kConfigFile.size);
    const std::string colourFile = kColourFile.path();
    // This file may be absent. Asking has() first keeps need() from reporting it as missing.
    if (has(colourFile))
        if (auto b = need(colourFile)) sizeIs(colourFile, b->size(), kColourFile.size);
    if (auto b = need(kDayTopFile.path())) {
        if (const auto count = countedRecords(kDayTopFile.path(), *b, kDayTopFile.recordSize)) {
            const DayTopFile dayTops(*b, kDayTopFile.path());
            uint16_t running = 0;
            for (std::size_t j = 1; j <= *count; ++j) {
                const DayTopFile::Entry read = dayTops.entry(static_cast<int>(j));
                const DayEntry e{static_cast<uint16_t>(read.dayTop), static_cast<uint16_t>(read.circles)};
                // A day must start where the days before it end: with 300 circles on the first
                // day, the second starts at 300.
                if (e.top != running)
                    problem(kDayTopFile.path(), decimal(static_cast<long long>(j)) + "日目の先頭番号 " + n(e.top) +
                                                      " が前の日までのサークル数 (" + n(running) + ") と一致しません");
                // Goes on from the number read, not the one expected, so a shift shared by all
                // later days is reported once. The sum wraps at 16 bits.
                running = static_cast<uint16_t>(e.top + e.circles);
                days_.push_back(e);
            }
            // Set even when first numbers disagree, since the day checks need only the entries.
            daysKnown_ = true;
        }
    }
}

} // namespace cardcheck
} // namespace vesk
