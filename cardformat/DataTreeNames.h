#pragma once
// The handheld's data tree described once: every file of the tree (or family of per-day
// files) with its folder, its name or name pattern, the part it belongs to and its fixed
// size or record size. The writers of a conversion, the clearing of converted parts, the
// card check and the import read these descriptions; a new file is a new description here,
// listed in kTreeFiles. Names are relative to the tree's root (the work tree or the card's
// VESK_DS) with '/' separators and match in their exact letter case.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/AtomicFiles.h"
#include "common/ColourFileFormat.h"
#include "common/FolderLock.h"

namespace vesk {

// The catalog has at most this many days, and a day at most this many map lists.
inline constexpr int kCatalogDays = 4;
inline constexpr std::size_t kMapLists = 5;

// The hall map of a day is drawn in these parts; each part's files in MDATA are
// MAP<d><part>.gdc (the map), .rak (its blank file) and mini.dat (the mini map).
inline constexpr std::array<const char*, 3> kHallParts = {"E123", "E456", "W12"};

// The folders of the tree. Placeholders in folder and file names: <d> a day number (1 to 4
// decimal digits, no leading zero), <k> a map list (0 to kMapLists - 1), <nnnn> four
// decimal digits, <part> one of kHallParts, * any rest of the name (further folders too).
inline constexpr std::string_view kTreeRoot = "";     // the tree's root itself
inline constexpr std::string_view kAnyFolder = "*";   // a file of that name in any folder
inline constexpr std::string_view kCDataFolder = "CDATA";
inline constexpr std::string_view kMDataFolder = "MDATA";
inline constexpr std::string_view kCutFolder = "PDATA<d>";
inline constexpr std::string_view kDataFullFolder = "DataFull";
inline constexpr std::string_view kCheckListFolder = "CheckList";
inline constexpr std::string_view kSystemFolder = "SYSTEM";

// The part of the tree a file belongs to: Data (written by the catalog conversion),
// Pictures (written by the image job), Check (a day's check, memo or purchase file: written
// empty by the catalog conversion, then the user's, moved aside on the card before a copy,
// written by the import and read by the export), None (no conversion writes it).
enum class FilePart { None, Data, Pictures, Check };

// The values a name's placeholders stand for.
struct TreeNameParts {
    int day = 0;                // <d>
    int index = 0;              // <k> or <nnnn>
    std::string_view hallPart;  // <part>
};

// One file of the tree, or the family of files that one name pattern names.
struct TreeFile {
    std::string_view folder;     // one of the folders above
    std::string_view name;       // the file's name or name pattern
    FilePart part = FilePart::None;
    std::size_t size = 0;        // the fixed size in bytes; 0 when it varies
    std::size_t recordSize = 0;  // bytes per record after a 16-bit count; 0 for no counted records

    // The names with the placeholders filled in ('*' left out): the file's name, its
    // folder's name, and both joined by '/' (the name alone for a file of the root).
    std::string fileName(int day = 0, int index = 0, std::string_view hallPart = {}) const;
    std::string folderName(int day = 0) const;
    std::string path(int day = 0, int index = 0, std::string_view hallPart = {}) const;
    // The placeholders' values when relative names a file of this description.
    std::optional<TreeNameParts> match(std::string_view relative) const;
    bool matches(std::string_view relative) const { return match(relative).has_value(); }
};

// The files written once by the catalog conversion (CDATA, SYSTEM/Config.dat).
inline constexpr TreeFile kDefFile{kCDataFolder, "DEF.dat", FilePart::Data, 62};
inline constexpr TreeFile kGenreFile{kCDataFolder, "L_Genre.dat", FilePart::Data, 0, 42};
inline constexpr TreeFile kMapNameFile{kCDataFolder, "L_Map.dat", FilePart::Data, 0, 20};
inline constexpr TreeFile kAreaFile{kCDataFolder, "L_Area.dat", FilePart::Data, 0, 10};
inline constexpr TreeFile kWideAreaFile{kCDataFolder, "L_KArea.dat", FilePart::Data, 0, 16};
// The block count, then a record per block (the card check takes the records as they come).
inline constexpr TreeFile kBlockAreaFile{kCDataFolder, "I_Block.dat", FilePart::Data, 0, 2};
// A six-byte record per day: year - 2000, month, day, weekday, the first cut number.
inline constexpr TreeFile kDateFile{kCDataFolder, "L_Date.dat", FilePart::Data, 0, 6};
inline constexpr TreeFile kBlockFile{kCDataFolder, "L_Block.dat", FilePart::Data, 0, 2};
inline constexpr TreeFile kMapPosFile{kCDataFolder, "L_MapPos.dat", FilePart::Data, 0, 8};
inline constexpr TreeFile kMapListMaxFile{kCDataFolder, "MLMax.dat", FilePart::Data, 2};
inline constexpr TreeFile kDayTopFile{kCDataFolder, "L_DayTop.dat", FilePart::Data, 0, 4};
inline constexpr TreeFile kConfigFile{kSystemFolder, "Config.dat", FilePart::Data, 4};
// A day's files of the catalog conversion.
inline constexpr TreeFile kCircleListFile{kCDataFolder, "C_List<d>.dat", FilePart::Data, 0, 66};
inline constexpr TreeFile kMapListFile{kCDataFolder, "M<d>Map<k>.dat", FilePart::Data, 0, 12};
inline constexpr TreeFile kPageIndexFile{kCDataFolder, "L_Page<d>.dat", FilePart::Data, 0, 4};
inline constexpr TreeFile kBlockTopsFile{kCDataFolder, "L_BlkTop<d>.dat", FilePart::Data, 0, 6};
inline constexpr TreeFile kCircleInfoFile{kCDataFolder, "C_Info<d>.dat", FilePart::Data, 0, 332};
inline constexpr TreeFile kFullTextFile{kDataFullFolder, "D_Full<d>.dat", FilePart::Data};
// A day's check list files (their formats in CheckFiles.h).
inline constexpr TreeFile kCheckFile{kCheckListFolder, "Check<d>.dat", FilePart::Check, 0, 4};
inline constexpr TreeFile kMemoFile{kCheckListFolder, "C_Memo<d>.dat", FilePart::Check, 0, 162};
inline constexpr TreeFile kPurchaseFile{kCheckListFolder, "D_Buy<d>.dat", FilePart::Check, 0, 40};
// The pictures.
inline constexpr TreeFile kCutPageFile{kCutFolder, "<nnnn>.gdc", FilePart::Pictures};
inline constexpr TreeFile kMapPictureFile{kMDataFolder, "MAP<d><part>.gdc", FilePart::Pictures};
inline constexpr TreeFile kMapBlankFile{kMDataFolder, "MAP<d><part>.rak", FilePart::Pictures};
inline constexpr TreeFile kMiniMapFile{kMDataFolder, "MAP<d><part>mini.dat", FilePart::Pictures, 4100};
inline constexpr TreeFile kGrpSizeFile{kSystemFolder, "GrpSize.dat", FilePart::Pictures, 12};
inline constexpr TreeFile kPaletteFile{kSystemFolder, "Palette.pal", FilePart::Pictures, 512};
// Files no conversion writes: pellaro's colour file (named and sized in
// common/ColourFileFormat.h, since pellaro uses nothing above common/), the check list's
// backup folders (CheckListBackup.h), the run lock of a folder (common/FolderLock.h), the
// temporary file of an atomic save (common/AtomicFiles.h), the work tree's mark of an
// unfinished data conversion, and the card tree's mark of a copy that has not finished.
inline constexpr TreeFile kColourFile{kSystemFolder, kColourFileName, FilePart::None, kColourFileSize};
inline constexpr TreeFile kCheckListBackup{kCheckListFolder, "Backup-*", FilePart::None};
inline constexpr TreeFile kLockFile{kAnyFolder, kLockFileName, FilePart::None};
inline constexpr TreeFile kTemporaryFile{kAnyFolder, ".vesk-tmp-*", FilePart::None};
static_assert(kTemporaryFile.name.substr(0, kTemporaryFile.name.size() - 1) == kTempPrefix);
inline constexpr TreeFile kUnfinishedMark{kTreeRoot, ".vesk-unfinished", FilePart::None};
inline constexpr TreeFile kIncompleteMark{kTreeRoot, ".vesk-incomplete", FilePart::None};

// Every file of the tree.
inline constexpr std::array<const TreeFile*, 33> kTreeFiles = {
    &kDefFile,        &kGenreFile,      &kMapNameFile,     &kAreaFile,      &kWideAreaFile,  &kBlockAreaFile,
    &kDateFile,       &kBlockFile,      &kMapPosFile,      &kMapListMaxFile, &kDayTopFile,   &kConfigFile,
    &kCircleListFile, &kMapListFile,    &kPageIndexFile,   &kBlockTopsFile, &kCircleInfoFile, &kFullTextFile,
    &kCheckFile,      &kMemoFile,       &kPurchaseFile,    &kCutPageFile,   &kMapPictureFile, &kMapBlankFile,
    &kMiniMapFile,    &kGrpSizeFile,    &kPaletteFile,     &kColourFile,    &kCheckListBackup, &kLockFile,
    &kTemporaryFile,  &kUnfinishedMark, &kIncompleteMark,
};

// The description that names relative, nullptr for a name the tree does not know.
const TreeFile* describedFile(std::string_view relative);

// The file below a tree's root (its folder, then its name, each through pathFromText).
std::filesystem::path treePath(const std::filesystem::path& root, const TreeFile& file, int day = 0, int index = 0,
                               std::string_view hallPart = {});
// A folder of the tree below its root (kCheckListFolder, kCutFolder with its day, ...).
std::filesystem::path treeFolder(const std::filesystem::path& root, std::string_view folder, int day = 0);

// Record sizes of the counted files read by more than one unit.
inline constexpr std::size_t kGenreRecordSize = kGenreFile.recordSize;
inline constexpr std::size_t kMapNameRecordSize = kMapNameFile.recordSize;
inline constexpr std::size_t kAreaNameRecordSize = kAreaFile.recordSize;
inline constexpr std::size_t kCircleListRecordSize = kCircleListFile.recordSize;
inline constexpr std::size_t kPageRecordSize = kPageIndexFile.recordSize;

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

// The endings of the picture files after their last placeholder: a cut page's after its
// number, a map part's after MAP<d><part>.
inline constexpr std::string_view endingOf(const TreeFile& file) { return file.name.substr(file.name.rfind('>') + 1); }
inline constexpr std::string_view kCutPageSuffix = endingOf(kCutPageFile);  // .gdc
inline constexpr std::string_view kMapSuffix = endingOf(kMapPictureFile);   // .gdc
inline constexpr std::string_view kBlankSuffix = endingOf(kMapBlankFile);   // .rak
inline constexpr std::string_view kMiniMapSuffix = endingOf(kMiniMapFile);  // mini.dat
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
inline constexpr std::string_view kBackupFolderPrefix = kCheckListBackup.name.substr(0, kCheckListBackup.name.size() - 1);
bool isBackupName(std::string_view relative);

// The part of the tree a conversion writes a file of that name in: Data (the catalog
// conversion: its files and the check files of CheckList), Pictures (the image job), or
// None for every other name (pellaro's colour file, backups, the lock, files of other
// programs).
enum class TreePart { None, Data, Pictures };
TreePart partWritten(std::string_view relative);

} // namespace vesk
