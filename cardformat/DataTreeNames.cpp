#include "cardformat/DataTreeNames.h"

#include <array>

namespace vesk {

namespace {

std::string dayName(const char* stem, int day, const char* tail = ".dat") {
    return stem + std::to_string(day) + tail;
}

// Length of the day number at the start of s: 1 to 4 decimal digits, no leading zero.
std::size_t dayDigits(std::string_view s) {
    if (s.empty() || s[0] < '1' || s[0] > '9') return 0;
    std::size_t i = 1;
    while (i < s.size() && i < 4 && s[i] >= '0' && s[i] <= '9') ++i;
    return i;
}

// True when name is stem, a day number, then tail.
bool isDayName(std::string_view name, std::string_view stem, std::string_view tail) {
    if (name.substr(0, stem.size()) != stem) return false;
    name.remove_prefix(stem.size());
    const std::size_t digits = dayDigits(name);
    return digits > 0 && name.substr(digits) == tail;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The files of CDATA written once per conversion.
constexpr std::array<std::string_view, 11> kOnceFiles = {
    "DEF.dat",   "L_Genre.dat", "L_Map.dat",  "L_Area.dat",   "L_KArea.dat", "I_Block.dat",
    "L_Date.dat", "L_Block.dat", "L_MapPos.dat", "MLMax.dat", "L_DayTop.dat"};

bool isDataName(std::string_view relative) {
    if (startsWith(relative, "CDATA/")) {
        const std::string_view name = relative.substr(6);
        for (std::string_view once : kOnceFiles)
            if (name == once) return true;
        if (isDayName(name, "C_List", ".dat") || isDayName(name, "L_Page", ".dat") ||
            isDayName(name, "L_BlkTop", ".dat") || isDayName(name, "C_Info", ".dat"))
            return true;
        // M<d>Map<k>.dat
        if (!startsWith(name, "M")) return false;
        const std::size_t digits = dayDigits(name.substr(1));
        const std::string_view rest = name.substr(1 + digits);
        return digits > 0 && rest.size() == 8 && startsWith(rest, "Map") && rest[3] >= '0' &&
               static_cast<std::size_t>(rest[3] - '0') < kMapLists && rest.substr(4) == ".dat";
    }
    if (startsWith(relative, "DataFull/")) return isDayName(relative.substr(9), "D_Full", ".dat");
    if (checkListFileOf(relative)) return true;
    return relative == "SYSTEM/Config.dat";
}

bool isPictureName(std::string_view relative) {
    if (relative == "SYSTEM/GrpSize.dat" || relative == "SYSTEM/Palette.pal") return true;
    return isCutPageName(relative) || mapDayOf(relative) > 0;
}

constexpr std::array<const char*, 3> kCheckListStems = {"Check", "C_Memo", "D_Buy"};

} // namespace

std::string circleListName(int day) { return dayName("C_List", day); }
std::string mapListName(int day, int map) { return "M" + std::to_string(day) + "Map" + std::to_string(map) + ".dat"; }
std::string pageIndexName(int day) { return dayName("L_Page", day); }
std::string blockTopsName(int day) { return dayName("L_BlkTop", day); }
std::string circleInfoName(int day) { return dayName("C_Info", day); }
std::string fullTextName(int day) { return dayName("D_Full", day); }
std::string checkListFileName(CheckListKind kind, int day) {
    return dayName(kCheckListStems[static_cast<std::size_t>(kind)], day);
}
std::string checkFileName(int day) { return checkListFileName(CheckListKind::Check, day); }
std::string memoFileName(int day) { return checkListFileName(CheckListKind::Memo, day); }
std::string purchaseFileName(int day) { return checkListFileName(CheckListKind::Purchase, day); }

std::optional<CheckListName> checkListNameOf(std::string_view name) {
    for (std::size_t k = 0; k < kCheckListStems.size(); ++k)
        if (isDayName(name, kCheckListStems[k], ".dat"))
            return CheckListName{static_cast<CheckListKind>(k),
                                 std::stoi(std::string(name.substr(std::string_view(kCheckListStems[k]).size())))};
    return std::nullopt;
}

std::optional<CheckListName> checkListFileOf(std::string_view relative) {
    constexpr std::string_view folder = "CheckList/";
    if (!startsWith(relative, folder)) return std::nullopt;
    return checkListNameOf(relative.substr(folder.size()));
}

bool isCutPageName(std::string_view relative) {
    if (!startsWith(relative, "PDATA")) return false;
    std::string_view name = relative.substr(5);
    const std::size_t digits = dayDigits(name);
    if (digits == 0 || name.size() != digits + 1 + 8 || name[digits] != '/') return false;
    name.remove_prefix(digits + 1);
    for (std::size_t i = 0; i < 4; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return name.substr(4) == kMapSuffix;
}

std::string mapStem(int day, std::string_view part) { return "MAP" + std::to_string(day) + std::string(part); }

int mapDayOf(std::string_view relative, std::string_view* suffix) {
    if (!startsWith(relative, "MDATA/MAP")) return 0;
    std::string_view name = relative.substr(9);
    const std::size_t digits = dayDigits(name);
    if (digits == 0) return 0;
    const int day = std::stoi(std::string(name.substr(0, digits)));
    name.remove_prefix(digits);
    for (const char* part : kHallParts) {
        const std::string_view p(part);
        if (!startsWith(name, p)) continue;
        const std::string_view rest = name.substr(p.size());
        if (rest == kMapSuffix || rest == kBlankSuffix || rest == kMiniMapSuffix) {
            if (suffix) *suffix = rest;
            return day;
        }
    }
    return 0;
}

bool isBackupName(std::string_view relative) {
    return startsWith(relative, "CheckList/") && startsWith(relative.substr(10), kBackupFolderPrefix);
}

TreePart partWritten(std::string_view relative) {
    if (isDataName(relative)) return TreePart::Data;
    if (isPictureName(relative)) return TreePart::Pictures;
    return TreePart::None;
}

} // namespace vesk
