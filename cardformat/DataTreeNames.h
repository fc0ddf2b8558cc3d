#pragma once
// The names and record sizes of the handheld's data tree, written once here for the writers
// of a conversion, the readers and the card check. Names are relative to the tree's root
// (the work tree or the card's VESK_DS) with '/' separators.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// Record sizes of the counted files (a 16-bit count, then the records).
inline constexpr std::size_t kGenreRecordSize = 42;       // CDATA/L_Genre.dat
inline constexpr std::size_t kMapNameRecordSize = 20;     // CDATA/L_Map.dat
inline constexpr std::size_t kAreaNameRecordSize = 10;    // CDATA/L_Area.dat
inline constexpr std::size_t kCircleListRecordSize = 66;  // CDATA/C_List<d>.dat
inline constexpr std::size_t kPageRecordSize = 4;         // CDATA/L_Page<d>.dat

// The catalog has at most this many days, and a day at most this many map lists.
inline constexpr int kCatalogDays = 4;
inline constexpr std::size_t kMapLists = 5;

// File names of a day's files, without their folder.
std::string circleListName(int day);         // C_List<d>.dat
std::string mapListName(int day, int map);   // M<d>Map<k>.dat
std::string pageIndexName(int day);          // L_Page<d>.dat
std::string blockTopsName(int day);          // L_BlkTop<d>.dat
std::string circleInfoName(int day);         // C_Info<d>.dat
std::string fullTextName(int day);           // D_Full<d>.dat
std::string checkFileName(int day);          // Check<d>.dat
std::string memoFileName(int day);           // C_Memo<d>.dat
std::string purchaseFileName(int day);       // D_Buy<d>.dat

// The hall map of a day is drawn in these parts; each part's files in MDATA are
// MAP<d><part>.gdc (the map), .rak (its blank file) and mini.dat (the mini map).
inline constexpr std::array<const char*, 3> kHallParts = {"E123", "E456", "W12"};
inline constexpr std::string_view kMapSuffix = ".gdc";
inline constexpr std::string_view kBlankSuffix = ".rak";
inline constexpr std::string_view kMiniMapSuffix = "mini.dat";
// "MAP<d><part>": the name of a day's map part without its ending.
std::string mapStem(int day, std::string_view part);
// The day of a map file's name below the tree (MDATA/MAP<d><part><ending>), 0 when it is
// no map file; suffix, when given, gets the ending.
int mapDayOf(std::string_view relative, std::string_view* suffix = nullptr);

// A cut page below the tree: PDATA<d>/<nnnn>.gdc.
bool isCutPageName(std::string_view relative);

// A day's file of CheckList: its kind and day ("Check3.dat" is Check, 3).
enum class CheckListKind { Check, Memo, Purchase };
struct CheckListName {
    CheckListKind kind;
    int day;
};
std::optional<CheckListName> checkListNameOf(std::string_view name);
// The same of a name below the tree: CheckList/<file> ("CheckList/C_Memo2.dat" is Memo, 2).
std::optional<CheckListName> checkListFileOf(std::string_view relative);
std::string checkListFileName(CheckListKind kind, int day);

// The check list's backup folders, CheckList/Backup-<stamp>.
inline constexpr std::string_view kBackupFolderPrefix = "Backup-";
bool isBackupName(std::string_view relative);

// The part of the tree a name belongs to when a conversion writes a file of that name:
// Data (the catalog conversion: CDATA, DataFull, SYSTEM/Config.dat, the check files of
// CheckList), Pictures (the image job: PDATA<d>/<nnnn>.gdc, the maps, mini maps and blank
// files of MDATA, SYSTEM/GrpSize.dat, SYSTEM/Palette.pal), or None for every other name
// (pellaro's colour file, backups, the lock, files of other programs).
enum class TreePart { None, Data, Pictures };
TreePart partWritten(std::string_view relative);

} // namespace vesk
