#include "checklist/Form_CheckListToData.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>

#include "cardformat/CatalogIdentity.h"
#include "cardformat/CheckFiles.h"
#include "cardformat/CheckListBackup.h"
#include "cardformat/DataTreeNames.h"
#include "checklist/CsvFields.h"
#include "common/FolderLock.h"
#include "cardformat/DayFiles.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/PathText.h"
#include "common/lines.h"
#include "common/text.h"

namespace vesk {

const char* const kCheckListBackedUpMessage = "カードのチェックデータを退避しました: ";
const char* const kNotVer1Message = "保存形式がVer.1ではないと思われます。\r\n変換作業を中止します。";
const char* const kTooManyChecksMessage =
    "一日あたりの最大チェック数(1000件)を超えています。\n\rチェック数を減らしてから再度変換を行ってください。\n\r"
    "作業を中止します。";

namespace {

constexpr std::size_t kMaxChecksPerDay = 1000;
constexpr std::size_t kAppendedFields = 10;  // the ten commas appended to every line
constexpr std::size_t kOwnFieldsNeeded = 12;

struct CircleLine {
    std::size_t line;  // in keptLines
    int32_t serial;
    int day;  // 0: no day
};

// Syncs the destination's device once files were saved, also when the import ends with an
// error, so that what was written is on the card before any message is shown.
class SyncOnExit {
public:
    SyncOnExit(Disk& disk, const fs::path& folder) : disk_(disk), folder_(folder), exceptions_(std::uncaught_exceptions()) {}
    ~SyncOnExit() {
        if (!written || std::uncaught_exceptions() == exceptions_) return;
        try {
            syncDevice(disk_, folder_);
        } catch (...) {
        }
    }
    void finish() {
        if (written) syncDevice(disk_, folder_);
        written = false;
    }
    bool written = false;

private:
    Disk& disk_;
    fs::path folder_;
    int exceptions_;
};

// The event number a check list header's field 2 ends in ("ComicMarket78"), low 8 bits.
std::optional<int> headerEvent(std::string_view field) {
    std::size_t end = field.size();
    while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\t')) --end;
    std::size_t start = end;
    while (start > 0 && field[start - 1] >= '0' && field[start - 1] <= '9') --start;
    if (start == end) return std::nullopt;
    int low = 0;
    for (std::size_t i = start; i < end; ++i) low = (low * 10 + (field[i] - '0')) & 0xFF;
    return low;
}

// The card's check and memo files of days 1..dayCount, copied into a new backup folder of
// destFolder for every day where either holds anything, then synced, so that the user's
// own marks are safe on the card before the first of them is replaced. Returns the folder,
// empty when no day held anything.
fs::path backUpDays(Disk& disk, const fs::path& destFolder, int dayCount, const std::string& stamp) {
    std::vector<fs::path> files;
    for (int d = 1; d <= dayCount; ++d) {
        const fs::path check = destFolder / checkFileName(d), memo = destFolder / memoFileName(d);
        const bool holds = (isFileOn(disk, check) && checkFileHoldsAnything(readFile(disk, check))) ||
                           (isFileOn(disk, memo) && recordFileHoldsAnything(readFile(disk, memo)));
        if (!holds) continue;
        for (const fs::path& f : {check, memo})
            if (isFileOn(disk, f)) files.push_back(f);
    }
    if (files.empty()) return {};
    const fs::path backup = makeBackupFolder(destFolder, stamp.empty() ? vesk::backupStamp() : stamp, disk);
    for (const fs::path& f : files) copyFileAtomic(disk, f, backup / f.filename());
    syncDevice(disk, backup);
    return backup;
}

} // namespace

std::string TCheckListToData::catalogMismatch(const fs::path& destFolder) const {
    if (workTree.lastConversionUnfinished(disk_)) return kUnfinishedConversionMessage;

    // The card: the folder holding the CheckList folder. A file it lacks is not compared.
    fs::path list = destFolder.lexically_normal();
    if (list.filename().empty()) list = list.parent_path();
    const fs::path card = list.parent_path();
    if (cardHoldsAnotherCatalog(card, workTree, disk_)) return kCardOfAnotherCatalogMessage + (": " + folderText(card));

    // The list's event against the work tree's (the first byte of DEF.dat).
    const fs::path defPath = treePath(workTree.root(), kDefFile);
    const std::string_view field = keptLines.field(0, KeptLines::Page);
    if (const auto event = headerEvent(field); event && isFileOn(disk_, defPath)) {
        const std::string def = readFile(disk_, defPath);
        const int converted = def.empty() ? -1 : static_cast<unsigned char>(def[0]);
        if (converted >= 0 && converted != *event)
            return "チェックリストのイベント (" + sjisToUtf8(trimmed(field)) + ") が変換済みデータのイベント (" +
                   decimal(converted) + ") と一致しません";
    }
    return {};
}

void TCheckListToData::KeptLines::clear() {
    text_.clear();
    text_.shrink_to_fit();
    lines_.clear();
    lines_.shrink_to_fit();
}

std::string_view TCheckListToData::KeptLines::field(std::size_t i, Field f) const {
    const Line& line = lines_[i];
    std::size_t at = line.at;
    for (int k = 0; k < f; ++k) at += line.length[k];
    return std::string_view(text_).substr(at, line.length[f]);
}

void TCheckListToData::KeptLines::add(std::string_view csvLine) {
    // Room for the whole line at once (growing geometrically), so that no kept field of a
    // long line moves the text kept so far.
    if (text_.capacity() - text_.size() < csvLine.size())
        text_.reserve(std::max(2 * text_.capacity(), text_.size() + csvLine.size()));
    Line line{text_.size(), 0, {}};
    bool blank = false;
    forEachCsvField(csvLine, [&](std::string_view field) {
        const std::size_t n = line.fieldCount++;
        // After the header, the colour lines the list carries are skipped like blank lines.
        if (n == 0) blank = isBlank(field) || (!lines_.empty() && sectionIs(field, "COLOR"));
        if (blank) return;
        for (int f = 0; f < kFields; ++f) {
            if (kFieldIndex[f] != n) continue;
            if (field.size() > UINT32_MAX) throw std::bad_alloc();
            line.length[f] = static_cast<std::uint32_t>(field.size());
            text_ += field;
        }
    });
    if (!blank) lines_.push_back(line);
}

TCheckListToData::TCheckListToData(WorkTree workTree, StatusSink& status, Prompts& prompts, Disk& disk)
    : workTree(std::move(workTree)), status_(status), prompts_(prompts), disk_(disk) {}

void TCheckListToData::Button1Click() {
    const fs::path dest = Edit2 / "";
    // One run at a time on the work tree it reads and the folder it writes (and on the card
    // folder holding that CheckList, which a conversion locks), then clear what an
    // interrupted run left there.
    RunLocks locks;
    locks.add(workTree.root(), LockUse::ReadsOnly);
    locks.add(dest, LockUse::Writes);
    fs::path list = Edit2.lexically_normal();
    if (list.filename().empty()) list = list.parent_path();
    if (list.filename() == pathFromText(std::string(kCheckListFolder))) locks.add(list.parent_path(), LockUse::Writes);
    disk_.makeFolders(dest);  // the lock made it on the system's files; a disk of its own needs it too
    removeTempFilesBelow(disk_, dest);
    ConvertCheckList(Edit1, dest);
}

void TCheckListToData::ConvertCheckList(const fs::path& csvPath, const fs::path& destFolder) {
    keptLines.clear();
    refusal.clear();
    backupFolder.clear();

    // 1. Every non-blank line with ten empty fields appended.
    {
        const std::string content = readFile(disk_, csvPath);
        keptLines.reserve(static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) + 1);
        LineReader reader(content);
        std::string_view text;
        std::string line;
        while (reader.next(text)) {
            line.reserve(text.size() + kAppendedFields);
            line.assign(text);
            line.append(kAppendedFields, ',');
            keptLines.add(line);
            status_.eventPump();
        }
    }

    // 2. Ver.1 test; a file without any line fails it too.
    if (keptLines.empty() || keptLines.field(0, KeptLines::Serial) != "CATAROM") {
        prompts_.beep();
        prompts_.message(MessageIcon::Error, kNotVer1Message, {}, MessageButtons::Abort);
        refusal = kNotVer1Message;
        return;
    }

    // The list, the work tree and the card must be of one catalog.
    if (const std::string mismatch = catalogMismatch(destFolder); !mismatch.empty()) {
        prompts_.beep();
        prompts_.message(MessageIcon::Error, mismatch, {}, MessageButtons::Ok);
        refusal = mismatch;
        return;
    }

    // 3. The day table of the latest conversion.
    const fs::path datePath = workTree.dateFile();
    const std::vector<int32_t> firstCuts = readFirstCutNumbers(readFile(disk_, datePath), pathText(datePath));
    const int dayCount = static_cast<int>(firstCuts.size());

    // 4. The day of every circle line (field 2), then, when there is a day to fill, its serial
    // (field 0): all before any file is written.
    std::vector<CircleLine> circles;
    circles.reserve(keptLines.size() - 1);
    for (std::size_t i = 1; i < keptLines.size(); ++i) {
        // A quoted field may take in the appended commas, leaving a line without field 2.
        if (keptLines.fieldCount(i) <= 2)
            throw ListIndexError(2, sjisToUtf8(keptLines.field(i, KeptLines::Serial)));
        const std::string page = trimmed(keptLines.field(i, KeptLines::Page));
        const int day = page.empty() ? 0 : dayOfPage(firstCuts, parse(page));
        circles.push_back({i, 0, day});
    }
    if (dayCount > 0)
        for (CircleLine& c : circles) c.serial = parse(keptLines.field(c.line, KeptLines::Serial));

    // The day tops: a damaged L_DayTop.dat would lose every memo, so it stops the import
    // before anything is written; a missing one is found when the first memo file needs it.
    const fs::path dayTopPath = workTree.dayTopFile();
    std::optional<DayTopFile> dayTops;
    platform::FileFacts dayTopFacts;
    int err = 0;
    if (dayCount > 0 && disk_.facts(dayTopPath, dayTopFacts, err)) {
        dayTops.emplace(readFile(disk_, dayTopPath), pathText(dayTopPath));
        dayTops->requireIntact();
    }
    SyncOnExit sync(disk_, destFolder);
    // Before the first file is replaced: the backup of every day this run may write.
    bool backedUp = false;
    const auto backUpOnce = [&] {
        if (backedUp) return;
        backedUp = true;
        backupFolder = backUpDays(disk_, destFolder, dayCount, backupStamp);
        if (!backupFolder.empty()) status_.log(kCheckListBackedUpMessage + pathText(backupFolder));
    };

    // 5. Each day's check and memo files.
    for (int d = 1; d <= dayCount; ++d) {
        std::vector<const CircleLine*> lines;
        for (const CircleLine& c : circles)
            if (c.serial != -1 && c.day == d) lines.push_back(&c);

        if (lines.size() > kMaxChecksPerDay) {
            prompts_.beep();
            prompts_.message(MessageIcon::Error, kTooManyChecksMessage, {}, MessageButtons::Ok);
            refusal = kTooManyChecksMessage;
            sync.finish();
            return;
        }
        for (const CircleLine* c : lines)
            if (keptLines.fieldCount(c->line) < kOwnFieldsNeeded + kAppendedFields)
                throw ListIndexError(static_cast<long>(kOwnFieldsNeeded + kAppendedFields - 1),
                                     sjisToUtf8(keptLines.field(c->line, KeptLines::Serial)));

        std::vector<CheckSlot> slots;
        for (const CircleLine* c : lines) {
            std::string colour = trimmed(keptLines.field(c->line, KeptLines::Colour));
            if (colour.empty()) colour = "0";
            if (colour == "0") continue;
            slots.push_back({static_cast<uint16_t>(c->serial & 0xFFFF), 1,
                             static_cast<uint8_t>(parse(colour) & 0xFF)});
        }
        backUpOnce();
        saveAtomic(disk_, destFolder / checkFileName(d), buildCheckFile(slots, kImportCheckSlots));
        sync.written = true;

        if (!dayTops) dayTops.emplace(readFile(disk_, dayTopPath), pathText(dayTopPath));
        // A day the last conversion did not reach has no day top: no memo file for it.
        if (!dayTops->lists(d)) continue;
        const DayTopFile::Entry top = dayTops->entry(d);

        std::string memo = buildEmptyMemoFile(static_cast<std::size_t>(top.circles));
        for (const CircleLine* c : lines) {
            const int64_t row = static_cast<int64_t>(c->serial) - top.dayTop;
            if (row < 0 || row >= top.circles) continue;  // not a circle of this day
            const std::string text = memoTextField(memoLineBreaksToSpaces(trimmed(keptLines.field(c->line, KeptLines::Memo))));
            memo.replace(2 + kMemoRecordSize * static_cast<std::size_t>(row), kMemoTextSize, text);
        }
        saveAtomic(disk_, destFolder / memoFileName(d), memo);
    }
    sync.finish();
}

} // namespace vesk
