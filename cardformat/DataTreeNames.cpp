/*
 * Turns the name patterns of the tree's descriptions into real names, and real names back into
 * placeholder values. Both directions walk a pattern from the left, one placeholder or literal
 * character at a time: fill writes a name out, matchPattern consumes one. The TreeFile methods add
 * the folder to this, and the lookups over several descriptions try them in a fixed order and take
 * the first that matches. The code works on text alone and does not ask the disk whether a file
 * exists.
 */
#include "cardformat/DataTreeNames.h"

#include "common/PathText.h"

namespace vesk {

namespace {

// These spellings must be the ones the patterns in the header use. A placeholder spelled otherwise
// is taken as ordinary characters, both in matching and in filling.
constexpr std::string_view kDay = "<d>";
constexpr std::string_view kMapList = "<k>";
constexpr std::string_view kFourDigits = "<nnnn>";
constexpr std::string_view kHallPart = "<part>";
constexpr char kAnyRest = '*';

// substr stops at the end of s, so an s shorter than prefix compares unequal instead of being read
// past its end.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Length of the day number at the start of s: 1 to 4 decimal digits, no leading zero.
std::size_t dayDigits(std::string_view s) {
    // A result of 0 means no day number: "0", "03" and "x" all give it. Five digits such as
    // "12345" give 4, and the fifth is left for the rest of the pattern to reject.
    if (s.empty() || s[0] < '1' || s[0] > '9') return 0;
    std::size_t i = 1;
    while (i < s.size() && i < 4 && s[i] >= '0' && s[i] <= '9') ++i;
    return i;
}

// Expects digits only; its callers pass at most four, so the int cannot overflow.
int digitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// True when text is named by pattern; the placeholders' values go to parts.
bool matchPattern(std::string_view pattern, std::string_view text, TreeNameParts& parts) {
    // Nothing is backtracked: each placeholder takes its characters once, and the rest of the
    // pattern must fit what is left. "MAP<d><part>.gdc" on "MAP2E123.gdc" takes 2 as the day and
    // E123 as the hall part, then compares ".gdc" character by character. A match that fails late
    // leaves the values already read in parts, so parts counts only after a true result.
    while (!pattern.empty()) {
        // The star accepts whatever is left, an empty rest and further '/' included, so anything a
        // pattern had after it would go unchecked.
        if (pattern[0] == kAnyRest) return true;
        if (startsWith(pattern, kDay)) {
            const std::size_t digits = dayDigits(text);
            if (digits == 0) return false;
            parts.day = digitsValue(text.substr(0, digits));
            text.remove_prefix(digits);
            pattern.remove_prefix(kDay.size());
        } else if (startsWith(pattern, kMapList)) {
            // With kMapLists at 5, '0' to '4' pass and '5' is refused.
            if (text.empty() || text[0] < '0' || static_cast<std::size_t>(text[0] - '0') >= kMapLists) return false;
            parts.index = text[0] - '0';
            text.remove_prefix(1);
            pattern.remove_prefix(kMapList.size());
        } else if (startsWith(pattern, kFourDigits)) {
            if (text.size() < 4) return false;
            for (std::size_t i = 0; i < 4; ++i)
                if (text[i] < '0' || text[i] > '9') return false;
            // The number goes to the same field as <k>, so one pattern cannot carry both
            // placeholders.
            parts.index = digitsValue(text.substr(0, 4));
            text.remove_prefix(4);
            pattern.remove_prefix(kFourDigits.size());
        } else if (startsWith(pattern, kHallPart)) {
            bool found = false;
            for (const char* part : kHallParts)
                if (startsWith(text, part)) {
                    // The view is of the constant in kHallParts and not of text, so it stays valid
                    // after the matched name is gone.
                    parts.hallPart = part;
                    text.remove_prefix(parts.hallPart.size());
                    found = true;
                    break;
                }
            if (!found) return false;
            pattern.remove_prefix(kHallPart.size());
        } else {
            if (text.empty() || text[0] != pattern[0]) return false;
            text.remove_prefix(1);
            pattern.remove_prefix(1);
        }
    }
    // Text left over means the name is longer than the pattern: "Check1.dat.bak" fails here.
    return text.empty();
}

// The pattern with its placeholders filled in and a trailing '*' left out.
std::string fill(std::string_view pattern, const TreeNameParts& parts) {
    std::string out;
    while (!pattern.empty()) {
        if (pattern[0] == kAnyRest) {
            pattern.remove_prefix(1);
        } else if (startsWith(pattern, kDay)) {
            out += std::to_string(parts.day);
            pattern.remove_prefix(kDay.size());
        } else if (startsWith(pattern, kMapList)) {
            out += std::to_string(parts.index);
            pattern.remove_prefix(kMapList.size());
        } else if (startsWith(pattern, kFourDigits)) {
            // Pads to four digits: 7 becomes "0007", and 123 becomes "000123", cut to "0123". Only
            // the last four digits are kept, so index has to stay within 0 to 9999.
            const std::string digits = "000" + std::to_string(parts.index);
            out += digits.substr(digits.size() - 4);
            pattern.remove_prefix(kFourDigits.size());
        } else if (startsWith(pattern, kHallPart)) {
            out += parts.hallPart;
            pattern.remove_prefix(kHallPart.size());
        } else {
            out += pattern[0];
            pattern.remove_prefix(1);
        }
    }
    return out;
}

} // namespace

std::string TreeFile::fileName(int day, int index, std::string_view hallPart) const {
    return fill(name, {day, index, hallPart});
}

std::string TreeFile::folderName(int day) const { return fill(folder, {day, 0, {}}); }

std::string TreeFile::path(int day, int index, std::string_view hallPart) const {
    const std::string file = fileName(day, index, hallPart);
    // A '*' folder fills to nothing and names no real place, so such a file gives its bare name,
    // as a file of the root does.
    return folder.empty() || folder == kAnyFolder ? file : folderName(day) + "/" + file;
}

std::optional<TreeNameParts> TreeFile::match(std::string_view relative) const {
    TreeNameParts parts;
    if (folder == kAnyFolder) {
        const std::size_t slash = relative.rfind('/');
        // Only the text after the last '/' is compared, so the file is recognised at any depth and
        // in the root too.
        const std::string_view base = slash == std::string_view::npos ? relative : relative.substr(slash + 1);
        if (!matchPattern(name, base, parts)) return std::nullopt;
        return parts;
    }
    if (!folder.empty()) {
        const std::size_t slash = relative.find('/');
        // Folder and name fill the same parts: "PDATA2/0015.gdc" gets day 2 from the folder and
        // index 15 from the name. The split is at the first '/', and all that follows goes to the
        // name, which lets "Backup-*" cover the files inside a backup folder as well.
        if (slash == std::string_view::npos || !matchPattern(folder, relative.substr(0, slash), parts))
            return std::nullopt;
        relative.remove_prefix(slash + 1);
    }
    if (!matchPattern(name, relative, parts)) return std::nullopt;
    return parts;
}

const TreeFile* describedFile(std::string_view relative) {
    // The first match wins, so the order of kTreeFiles decides when a name fits two descriptions,
    // such as a temporary file inside a backup folder.
    for (const TreeFile* file : kTreeFiles)
        if (file->matches(relative)) return file;
    return nullptr;
}

std::filesystem::path treePath(const std::filesystem::path& root, const TreeFile& file, int day, int index,
                               std::string_view hallPart) {
    const std::filesystem::path name = pathFromText(file.fileName(day, index, hallPart));
    if (file.folder.empty() || file.folder == kAnyFolder) return root / name;
    return root / pathFromText(file.folderName(day)) / name;
}

// Takes a folder pattern and not a description; only <d> gets a value here.
std::filesystem::path treeFolder(const std::filesystem::path& root, std::string_view folder, int day) {
    return root / pathFromText(fill(folder, {day, 0, {}}));
}

std::string circleListName(int day) { return kCircleListFile.fileName(day); }
std::string mapListName(int day, int map) { return kMapListFile.fileName(day, map); }
std::string pageIndexName(int day) { return kPageIndexFile.fileName(day); }
std::string blockTopsName(int day) { return kBlockTopsFile.fileName(day); }
std::string circleInfoName(int day) { return kCircleInfoFile.fileName(day); }
std::string fullTextName(int day) { return kFullTextFile.fileName(day); }

namespace {

// The check list's files by kind, in the order of CheckListKind.
constexpr std::array<const TreeFile*, 3> kCheckListFiles = {&kCheckFile, &kMemoFile, &kPurchaseFile};

} // namespace

std::string checkListFileName(CheckListKind kind, int day) {
    // kind serves as the index, so kCheckListFiles must keep the order of the enumerators;
    // checkListNameOf casts the index back on the same terms.
    return kCheckListFiles[static_cast<std::size_t>(kind)]->fileName(day);
}
std::string checkFileName(int day) { return checkListFileName(CheckListKind::Check, day); }
std::string memoFileName(int day) { return checkListFileName(CheckListKind::Memo, day); }
std::string purchaseFileName(int day) { return checkListFileName(CheckListKind::Purchase, day); }

std::optional<CheckListName> checkListNameOf(std::string_view name) {
    for (std::size_t k = 0; k < kCheckListFiles.size(); ++k) {
        // Each try starts with fresh parts, so a pattern that failed halfway leaves no day behind
        // for the next.
        TreeNameParts parts;
        if (matchPattern(kCheckListFiles[k]->name, name, parts))
            return CheckListName{static_cast<CheckListKind>(k), parts.day};
    }
    return std::nullopt;
}

std::optional<CheckListName> checkListFileOf(std::string_view relative) {
    const std::string folder = std::string(kCheckListFolder) + "/";
    // The prefix includes the '/', so "CheckListOld/Check1.dat" is refused. A file inside a backup
    // folder is refused later, because none of the three name patterns contains a '/'.
    if (!startsWith(relative, folder)) return std::nullopt;
    return checkListNameOf(relative.substr(folder.size()));
}

bool isCutPageName(std::string_view relative) { return kCutPageFile.matches(relative); }

std::string mapStem(int day, std::string_view part) {
    // Builds the map picture's full name and cuts its ending off: day 1 and part E123 give
    // "MAP1E123.gdc", then "MAP1E123".
    const std::string name = kMapPictureFile.fileName(day, 0, part);
    return name.substr(0, name.size() - kMapSuffix.size());
}

// 0 can stand for no map file because a matched day is at least 1. suffix is written only on a
// match; otherwise the caller's value stays as it was.
int mapDayOf(std::string_view relative, std::string_view* suffix) {
    const std::array<std::pair<const TreeFile*, std::string_view>, 3> maps = {
        {{&kMapPictureFile, kMapSuffix}, {&kMapBlankFile, kBlankSuffix}, {&kMiniMapFile, kMiniMapSuffix}}};
    for (const auto& [file, ending] : maps)
        if (const auto parts = file->match(relative)) {
            if (suffix) *suffix = ending;
            return parts->day;
        }
    return 0;
}

bool isBackupName(std::string_view relative) { return kCheckListBackup.matches(relative); }

TreePart partWritten(std::string_view relative) {
    const TreeFile* file = describedFile(relative);
    // A name without a description is treated like one whose part is None.
    switch (file ? file->part : FilePart::None) {
    case FilePart::Data:
    case FilePart::Check: return TreePart::Data;
    case FilePart::Pictures: return TreePart::Pictures;
    case FilePart::None: return TreePart::None;
    }
    // The switch covers all four enumerators, so this is reached only by a value outside them.
    return TreePart::None;
}

} // namespace vesk
