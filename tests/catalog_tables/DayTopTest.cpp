// The files written after the day loop: MLMax.dat, SYSTEM/Config.dat and L_DayTop.dat.
#include <gtest/gtest.h>

#include "tests/catalog_tables/Fixtures.h"

namespace vesk {
namespace {

using namespace test;

// Runs the circle phase of a conversion over the days given (day number -> circle count)
// in the run's order, then the closing files.
void convertDays(Converter& c, const std::map<int, int>& days) {
    // Resets the run's totals but keeps the converter, so a test can run several conversions on
    // one object. Each day must lie in 1..kCatalogDays, because day - 1 indexes the vectors
    // unchecked.
    RunState& s = c.job.state;
    s.circleTotal = 0;
    s.dayTops.assign(kCatalogDays, 0);
    s.dayCircleCounts.assign(kCatalogDays, 0);
    s.largestList = 0;
    s.daysConverted = 0;
    for (const auto& [day, circles] : days) {
        c.job.mainTable = circleTable(std::vector<std::map<int, std::string>>(static_cast<std::size_t>(circles)));
        // The top is the total before this day's circles, so it has to be stored before
        // circleTotal grows: days of 1000 and 1200 circles get the tops 0 and 1000.
        s.dayTops[static_cast<std::size_t>(day - 1)] = s.circleTotal;
        const int count = c.job.WriteCircleList(day, s.circleTotal, c.cdata(), c.file("L_Block.dat"));
        s.dayCircleCounts[static_cast<std::size_t>(day - 1)] = count;
        s.circleTotal += count;
        s.daysConverted += 1;
    }
    c.job.FinishCircleFiles();
}

std::string dayTop(const Converter& c) { return hexOf(slurp(c.file("L_DayTop.dat"))); }

TEST(DayTop, TwoDaysOf1000And1200Circles) {
    Converter c;
    c.blocks({blockA()});
    convertDays(c, {{1, 1000}, {2, 1200}});
    // The day count 2, then a top and a circle count for each day, in 16 bits with the low byte
    // first: 0 and 1000 (E8 03), then 1000 and 1200 (B0 04).
    EXPECT_EQ(dayTop(c), "02 00 00 00 E8 03 E8 03 B0 04");
}

TEST(DayTop, DaysWithoutACircleFile) {
    struct Case {
        std::map<int, int> days;
        const char* file;
    };
    // A day left out before the last one is listed with the running total and a count of 0: for
    // days 1 and 3, day 2 reads 5 and 0, although convertDays leaves its top at 0. The leading
    // number is thus the last day's number and not the number of days converted; days 2 and 4 give
    // 4.
    const Case cases[] = {
        {{{1, 5}, {2, 3}, {3, 4}}, "03 00 00 00 05 00 05 00 03 00 08 00 04 00"},  // no gap: as before
        {{{2, 5}}, "02 00 00 00 00 00 00 00 05 00"},
        {{{1, 5}, {3, 3}}, "03 00 00 00 05 00 05 00 00 00 05 00 03 00"},
        {{{2, 5}, {4, 3}}, "04 00 00 00 00 00 00 00 05 00 05 00 00 00 05 00 03 00"},
        {{{1, 5}, {2, 3}}, "02 00 00 00 05 00 05 00 03 00"},  // a missing last day adds nothing
        {{}, "00 00"},
    };
    for (const Case& k : cases) {
        Converter c;
        c.blocks({blockA()});
        convertDays(c, k.days);
        EXPECT_EQ(dayTop(c), k.file);
    }
}

TEST(DayTop, AnEmptyDayIsADayOfNoCircles) {
    Converter c;
    c.blocks({blockA()});
    convertDays(c, {{1, 0}, {2, 3}, {3, 0}});
    // Day 3 was converted, so it is listed with top 3 and count 0, unlike a last day that is
    // missing.
    EXPECT_EQ(dayTop(c), "03 00 00 00 00 00 00 00 03 00 03 00 00 00");
}

TEST(DayTop, ASecondRunStartsAfresh) {
    Converter c;
    c.blocks({blockA()});
    // Day 4 must not linger on the reused converter: the next run has day 1 alone, and its file
    // shrinks to one entry.
    convertDays(c, {{1, 2}, {2, 2}, {4, 2}});
    convertDays(c, {{1, 7}});
    EXPECT_EQ(dayTop(c), "01 00 00 00 07 00");
    convertDays(c, {{3, 7}});
    EXPECT_EQ(dayTop(c), "03 00 00 00 00 00 00 00 00 00 00 00 07 00");
    convertDays(c, {});
    EXPECT_EQ(dayTop(c), "00 00");
}

TEST(DayTop, WithoutTheDaysWrittenTheFirstSlotsAreListed) {
    // Accumulators filled by hand, as a caller that does not go through WriteCircleList.
    Converter c;
    // No day went through WriteCircleList, so daysConverted decides how many of the four slots are
    // listed.
    c.job.state.daysConverted = 2;
    c.job.state.dayTops = {0, 1000, 0, 0};
    c.job.state.dayCircleCounts = {1000, 1200, 0, 0};
    c.job.FinishCircleFiles();
    EXPECT_EQ(dayTop(c), "02 00 00 00 E8 03 E8 03 B0 04");
}

TEST(DayTop, TheClosingFilesAndTheLastProgressStep) {
    Converter c;
    c.blocks({blockA()});
    c.job.state.areas = {{1, blockA()}};
    convertDays(c, {{1, 3}, {3, 2}});
    EXPECT_EQ(hexOf(slurp(c.file("MLMax.dat"))), "03 00");
    EXPECT_EQ(hexOf(slurp(c.job.workTree().system() / "Config.dat")), "00 00 00 00");
    // Guards the size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(c.status.calls.size(), 2u);
    EXPECT_EQ(c.status.calls[c.status.calls.size() - 2], "pos:3");  // days converted + 1
    EXPECT_EQ(c.status.calls.back(), "pump");
}

TEST(DayTop, NoMapListGivesALargestListOfZero) {
    Converter c;
    // With no days WriteCircleList is not called, so L_Block.dat need not exist.
    convertDays(c, {});
    EXPECT_EQ(hexOf(slurp(c.file("MLMax.dat"))), "00 00");
    EXPECT_EQ(hexOf(slurp(c.job.workTree().system() / "Config.dat")), "00 00 00 00");
}

} // namespace
} // namespace vesk
