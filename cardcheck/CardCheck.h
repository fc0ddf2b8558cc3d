#pragma once
// The card check: reads a card tree as the handheld will read it and names every file that
// is missing, of the wrong size, or holds a count, index or picture the handheld cannot use,
// and the mark of a copy onto the card that did not end well. Every file goes through the
// bounds-checked readers; any bytes give a verdict.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cardcheck/CardFiles.h"

namespace vesk {

struct CheckFinding {
    bool problem = true;  // false: a warning, which leaves the card sound
    std::string file;     // relative path of the file or folder concerned
    std::string what;     // the program's own words
};

struct CheckedDay {
    int day = 0;
    int circles = 0;
    bool present = false;  // false: a day the conversion skipped (no files)
};

struct CardSummary {
    std::vector<CheckedDay> days;  // the days L_DayTop.dat lists
    int cutPages = 0;
    int maps = 0;
    int miniMaps = 0;
    uint64_t totalBytes = 0;  // every file of the card's data
};

struct CheckReport {
    CardSummary summary;
    std::vector<CheckFinding> findings;
    int problems() const;
    int warnings() const;
    bool sound() const { return problems() == 0; }
};

// What a check knows beside the card.
struct CheckOptions {
    // The conversion run checks the card it has just copied while its mark of an unfinished
    // copy (kIncompleteMark) is still there: that mark is then no finding.
    bool ignoreIncompleteMark = false;
    // The work tree the card was copied from, when known. A cut page that the card's
    // L_Page<d>.dat lists and the card lacks is a warning when the work tree lacks it too
    // (the catalog has no picture of that page), else a problem; without a work tree it is
    // a problem.
    const CardFiles* workTree = nullptr;
};

// The finding of a card that holds the mark of a copy that did not end well.
extern const char* const kIncompleteCardMessage;

// Checks the card tree whose root (the VESK_DS folder) `card` reads. `eventPump`, when given,
// is called between pictures, so that a window stays painted on a large card; what it throws
// ends the check.
CheckReport checkCard(const CardFiles& card, const CheckOptions& options, const std::function<void()>& eventPump = {});
inline CheckReport checkCard(const CardFiles& card, const std::function<void()>& eventPump = {}) {
    return checkCard(card, CheckOptions{}, eventPump);
}

// The summary in the program's words, one line each; freeBytes is the space left on the
// card's device when known.
std::vector<std::string> summaryLines(const CheckReport& report, std::optional<uint64_t> freeBytes);

// Names of the card's files that are not its data: the lock file, check-file backups,
// temporary files of interrupted runs and the mark of a copy that did not end well.
bool isLockFile(const std::string& relative);
bool isBackupFile(const std::string& relative);
bool isTemporaryFile(const std::string& relative);
bool isIncompleteMark(const std::string& relative);

} // namespace vesk
