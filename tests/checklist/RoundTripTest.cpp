// Export followed by an import of the CSV it wrote: every coloured check comes back with
// its serial and colour, and the memos hold the visit and purchase texts.
#include <gtest/gtest.h>

#include "catalog/ConversionRun.h"
#include "cardformat/CheckFiles.h"
#include "cardformat/DayFiles.h"
#include "checklist/Form_CheckListToData.h"
#include "checklist/Form_Make_CheckList_For_PC.h"
#include "tests/checklist/ChecklistFixtures.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::HandheldDay;
using test::purchases;
using test::sjis;
using test::slurp;

struct RoundTrip {
    fs::path program;  // its DATA/ is the work tree of the conversion
    fs::path card;     // the VESK_DS folder the handheld used
    test::TempDir& tmp;
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;

    // Exports the card with the default colour, imports the CSV into a fresh folder and
    // returns that folder.
    fs::path run(int defaultColour) {
        const fs::path out = tmp / ("out" + std::to_string(defaultColour));
        fs::create_directories(out);
        TMake_CheckList_For_PC exporter;
        exporter.Edit1 = card / "";
        exporter.Edit2 = out / "";
        exporter.Edit4 = std::to_string(defaultColour);
        exporter.Button1Click();
        TCheckListToData importer(WorkTree(program / "DATA"), status, prompts);
        importer.Edit1 = out / "VESK_DS_Check.csv";
        importer.Edit2 = out / "CheckList";
        importer.Button1Click();
        EXPECT_TRUE(prompts.messages.empty());
        return out / "CheckList";
    }
};

std::vector<CheckSlot> checksOf(const fs::path& folder, int day) {
    const fs::path p = folder / ("Check" + std::to_string(day) + ".dat");
    return readCheckFile(slurp(p), p.string());
}

std::vector<std::string> memosOf(const fs::path& folder, int day) {
    const fs::path p = folder / ("C_Memo" + std::to_string(day) + ".dat");
    return readMemoFile(slurp(p), p.string());
}

// The slots the import gives back for the handheld's slots: colour 1..9 kept, the others
// get the default colour or are dropped; every record's flags become 1.
std::vector<CheckSlot> expectedBack(const std::vector<CheckSlot>& slots, int defaultColour) {
    std::vector<CheckSlot> back;
    for (const CheckSlot& s : slots) {
        const int colour = s.colour >= 1 && s.colour <= 9 ? s.colour : defaultColour;
        if (colour != 0) back.push_back({s.circle, 1, static_cast<uint8_t>(colour)});
    }
    return back;
}

TEST(RoundTrip, SmallTree) {
    test::TempDir tmp;
    RoundTrip rt{tmp / "prog", tmp / "card" / "VESK_DS", tmp, {}, {}};
    const fs::path work = rt.program / "DATA";
    // Three days of 5, 3 and 4 circles starting at pages 100, 200 and 300.
    const std::vector<std::pair<int, int>> tops = {{0, 5}, {5, 3}, {8, 4}};
    test::writeDateFile(work, {100, 200, 300});
    test::writeDayTopFile(work, tops);
    test::writeDayTopFile(rt.card, tops);
    test::writeDefFile(rt.card, 78);
    for (int d = 1; d <= 3; ++d) {
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < tops[d - 1].second; ++r) rows.push_back(test::circleRow(d, r, 100 * d + r));
        test::writeFullText(rt.card, d, tops[d - 1].first, rows);
    }
    const std::vector<CheckSlot> day1 = {{0, 8, 3}, {1, 0, 0}, {2, 1, 9}, {4, 8, 12}};
    const std::vector<CheckSlot> day3 = {{9, 0, 5}};
    test::writeHandheldDay(rt.card, 1, {5, day1, {{1, purchases({{1, 2, 50}, {}, {}, {4, 1, 120}})}}});
    test::writeHandheldDay(rt.card, 2, {3, {}, {}});
    test::writeHandheldDay(rt.card, 3, {4, day3, {}});

    for (int defaultColour : {0, 6}) {
        SCOPED_TRACE(defaultColour);
        const fs::path back = rt.run(defaultColour);
        EXPECT_EQ(checksOf(back, 1), expectedBack(day1, defaultColour));
        EXPECT_TRUE(checksOf(back, 2).empty());
        EXPECT_EQ(checksOf(back, 3), expectedBack(day3, defaultColour));
        const std::vector<std::string> memos = memosOf(back, 1);
        EXPECT_EQ(memos, (std::vector<std::string>{sjis("訪問済 "), sjis("新刊:500円×2＝1000円 グッズ:1200円×1＝1200円 合計：2200円 "),
                                                   "", "", sjis("訪問済 ")}));
        EXPECT_EQ(memosOf(back, 3), std::vector<std::string>(4));
    }
}

// The sample catalog converted, checks left on its card by the handheld, exported and
// imported again with the work tree of that conversion.
TEST(RoundTrip, ConvertedSample) {
    test::TempDir tmp;
    RoundTrip rt{tmp / "prog", tmp / "card" / "VESK_DS", tmp, {}, {}};
    {
        ConversionRun conversion(WorkTree(rt.program / "DATA"), rt.status, rt.prompts, ErrorStyle::Console);
        ASSERT_TRUE(conversion.Run({test::sourceDir() / "samples" / "catalog", tmp / "card", ConversionType::DataOnly}).done());
    }
    const DayTopFile tops(slurp(rt.card / "CDATA" / "L_DayTop.dat"), "L_DayTop.dat");
    ASSERT_GE(tops.days(), 2);
    std::vector<std::vector<CheckSlot>> handheld(tops.days() + 1);
    for (int d = 1; d <= tops.days(); ++d) {
        const DayTopFile::Entry e = tops.entry(d);
        ASSERT_GE(e.circles, 3);
        const uint16_t t = static_cast<uint16_t>(e.dayTop);
        handheld[d] = {{static_cast<uint16_t>(t + 2), 8, 4}, {t, 0, 0}, {static_cast<uint16_t>(t + e.circles - 1), 0, 9}};
        test::writeHandheldDay(rt.card, d, {static_cast<std::size_t>(e.circles), handheld[d], {{0, purchases({{2, 1, 80}})}}});
    }
    for (int defaultColour : {0, 2}) {
        SCOPED_TRACE(defaultColour);
        const fs::path back = rt.run(defaultColour);
        for (int d = 1; d <= tops.days(); ++d) {
            SCOPED_TRACE(d);
            EXPECT_EQ(checksOf(back, d), expectedBack(handheld[d], defaultColour));
            const std::vector<std::string> memos = memosOf(back, d);
            ASSERT_EQ(memos.size(), static_cast<std::size_t>(tops.entry(d).circles));
            EXPECT_EQ(memos[0], sjis("既刊:800円×1＝800円 合計：800円 "));
            EXPECT_EQ(memos[2], sjis("訪問済 "));
            EXPECT_EQ(memos[1], "");
        }
    }
}

} // namespace
} // namespace vesk
