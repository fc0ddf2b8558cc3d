#pragma once
// Inside the card check: the state shared by the checks of the data files, the day files
// and the pictures. Each check reads its files through ByteReader after their sizes have
// been compared with their counts; a file that cannot be read is a finding, never an
// exception out of checkCard.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cardcheck/CardCheck.h"
#include "common/bytes.h"
#include "pictures/GdcCodec.h"
#include "pictures/PrepareAhead.h"

namespace vesk::cardcheck {

// The number of records whose field is wrong, with the first of them, reported as one line
// per file and kind of fault.
class RecordFaults {
public:
    void add(const std::string& kind, std::size_t record, const std::string& detail);
    // One finding per kind: "<kind> (<n> 件、最初は記録 <r>: <detail>)".
    void report(std::vector<CheckFinding>& findings, const std::string& file) const;

private:
    struct Tally {
        std::size_t count = 0;
        std::size_t first = 0;
        std::string detail;
    };
    std::map<std::string, Tally> tallies_;
};

struct DayEntry {
    uint16_t top = 0;
    uint16_t circles = 0;
};

// The circle records of one day as the map lists refer to them.
struct DayCircles {
    bool known = false;  // false when C_List<d>.dat could not be read whole
    std::vector<uint8_t> mapIndex, block, space;
};

class Checker {
public:
    Checker(const CardFiles& card, const CheckOptions& options, const std::function<void()>& eventPump)
        : card_(card), options_(options), eventPump_(eventPump) {}
    CheckReport run();

    // Findings.
    void problem(const std::string& file, const std::string& what);
    void warning(const std::string& file, const std::string& what);

    bool has(const std::string& file) const { return files_.count(file) != 0; }
    // The bytes of a file the card needs: a missing or unreadable one is a problem (nullopt).
    std::optional<std::string> need(const std::string& file, std::size_t limit = SIZE_MAX);
    // The file's size compared with what its counts say: a problem when it is shorter or longer.
    // `reason` says where the expected size comes from ("件数 12 ").
    bool sizeIs(const std::string& file, std::size_t size, std::size_t expected, const std::string& reason = {});
    // A file of a 16-bit count and `recordSize`-byte records: the count when the size fits.
    std::optional<std::size_t> countedRecords(const std::string& file, const std::string& bytes,
                                              std::size_t recordSize);
    // A count that must equal another file's count.
    bool countIs(const std::string& file, std::size_t count, std::size_t expected, const std::string& source);

private:
    void checkOnceFiles();
    void checkDays();
    void checkDay(int day, const DayEntry& entry);
    DayCircles checkCircleList(int day, const DayEntry& entry);
    void checkMapLists(int day, const DayCircles& circles);
    void checkPageFiles(int day, const DayEntry& entry);
    void checkDetails(int day, const DayEntry& entry);
    void checkFullText(int day, const DayEntry& entry);
    void checkCheckFiles();
    void checkMemoAndPurchases(int day, const DayEntry& entry);
    void checkPictures();
    // A cut page that the day's L_Page<d>.dat lists and the card lacks: a problem, or a
    // warning when the work tree of the options lacks it too.
    void missingCutPage(const std::string& file, int day);
    // True when the work tree the card was copied from holds the file (listed once).
    bool inWorkTree(const std::string& file);
    // One GDC picture: it decodes, its size is a multiple of 8 within GrpSize.dat's largest
    // (maxPixels; kind names it), no pixel has index 0. size gets its width and height.
    void checkPicture(const std::string& file, uint32_t maxPixels, const char* kind,
                      std::optional<std::pair<int, int>>* size);
    void checkMapDay(int day);
    // A picture's file read and scanned, with no finding made yet: safe on any thread.
    struct PictureScan {
        std::size_t size = 0;
        std::optional<std::string> readError;   // the file could not be read
        std::optional<std::string> unreadable;  // not a GDC picture: the problem's words
        std::optional<GdcSummary> summary;
    };
    PictureScan scanPicture(const std::string& file) const;

    const CardFiles& card_;
    const CheckOptions& options_;
    const std::function<void()>& eventPump_;
    std::map<std::string, uint64_t> files_;  // the card's data files
    CheckReport report_;

    // Tables of the files written once, when they could be read.
    std::optional<std::size_t> blocks_, maps_, areas_, pages_;
    std::optional<uint16_t> mapListMax_;
    std::set<uint16_t> spaces_;  // block index << 8 | space number of L_MapPos.dat
    bool spacesKnown_ = false;
    std::vector<DayEntry> days_;
    bool daysKnown_ = false;
    // The cut pages each day's L_Page<d>.dat lists (PDATA<d>/<nnnn>.gdc) -> the day, when read.
    std::map<std::string, int> listedCutPages_;
    std::optional<std::map<std::string, uint64_t>> workTreeFiles_;
    std::optional<std::array<uint32_t, 3>> grpSize_;
    // The pictures' scans made ahead, taken by checkPicture in order, while checkPictures runs.
    PrepareAhead<PictureScan>* scans_ = nullptr;
};

} // namespace vesk::cardcheck
