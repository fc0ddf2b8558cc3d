#pragma once
// Small fixtures for the check list tests: the work-tree files the import and the export
// read (L_Date.dat, L_DayTop.dat, DEF.dat, D_Full<d>.dat), check list CSV lines, and a
// helper that leaves check and purchase files on a card as the handheld would.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cardformat/CheckFiles.h"

namespace vesk::test {

namespace fs = std::filesystem;

// CDATA/L_Date.dat below root with one day record per first cut number.
void writeDateFile(const fs::path& root, const std::vector<int>& firstCuts);

// CDATA/L_DayTop.dat below root: the day count, then (day top, circle count) per day.
void writeDayTopFile(const fs::path& root, const std::vector<std::pair<int, int>>& days);

// CDATA/DEF.dat below root (62 bytes) with the event number.
void writeDefFile(const fs::path& root, int event);

// Row fields 0..15 of a circle of a day, recognisable in the export: field 0 the section
// name, field 2 the page, every other field "d<day>r<row>f<k>".
std::vector<std::string> circleRow(int day, int row, int page);

// DataFull/D_Full<d>.dat below root: one line per row, serial = dayTop + row.
void writeFullText(const fs::path& root, int day, int dayTop, const std::vector<std::vector<std::string>>& rows);
// A full-text line with an explicit serial text.
std::string fullTextLine(const std::string& serial, const std::vector<std::string>& rowFields);

// One circle line of a check list CSV with 19 fields (memo in field 17), no line break.
std::string csvCircleLine(const std::string& serial, const std::string& colour, const std::string& page,
                          const std::string& memo = {});

// What the handheld leaves for one day: the check records and the purchases by row number.
struct HandheldDay {
    std::size_t circles = 0;  // the day circle count (records of the purchase file)
    std::vector<CheckSlot> checks;
    std::map<std::size_t, PurchaseRecord> purchases;
};

// Writes CheckList/Check<d>.dat (the records followed by the empty slots of the file the
// conversion made) and CheckList/D_Buy<d>.dat below root.
void writeHandheldDay(const fs::path& root, int day, const HandheldDay& data);

// A purchase record from up to ten (kind, quantity, price) entries.
PurchaseRecord purchases(const std::vector<PurchaseEntry>& entries);

} // namespace vesk::test
