// The deployment copy's plan, decided from a survey alone: what is written, what stays, which
// days' check files move aside and which card files go. No disk: the surveys are made here.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalog/DeploymentCopy.h"
#include "common/TreeCopy.h"

namespace vesk {
namespace {

const fs::path kWork = fs::path("/work") / "DATA";
const fs::path kCard = fs::path("/card") / "VESK_DS";

// What the card holds under a work-tree file's name.
enum class OnCard { Nothing, Same, Differs };

struct TreeFile {
    std::string name;
    std::uintmax_t size = 0;
    OnCard card = OnCard::Nothing;
    std::uintmax_t cardSize = 0;  // of the card's file (Same: the same size)
};

CardSurvey surveyOf(const std::vector<TreeFile>& tree, const std::vector<CardFile>& stale,
                    const std::set<std::string>& holding) {
    CardSurvey survey;
    survey.tree.from = kWork;
    survey.tree.to = kCard;
    survey.tree.folders = {kCard};
    for (const TreeFile& f : tree) {
        CopyItem item{kWork / f.name, kCard / f.name, f.size, 0, true};
        if (f.card == OnCard::Same) {
            item.replacedSize = f.size;
            item.write = false;
        } else if (f.card == OnCard::Differs) {
            item.replacedSize = f.cardSize;
        }
        survey.tree.files.push_back(item);
    }
    survey.unfinishedMark = WorkTree(kWork).unfinishedMark();
    survey.stale = stale;
    survey.holdingUserData = holding;
    return survey;
}

std::string nameOf(const CopyItem& f) { return f.target.lexically_relative(kCard).generic_string(); }

TEST(DeploymentPlan, DecidesFromTheSurveyAlone) {
    struct Case {
        const char* what;
        std::vector<TreeFile> tree;    // the work tree in listing order
        std::vector<CardFile> stale;   // the card's files of the converted parts the tree lacks
        std::set<std::string> holding;  // card check files holding the user's marks
        // Expected: files written with the size they replace; days moved aside; removals.
        std::map<std::string, std::uintmax_t> written;
        std::vector<int> backupDays;
        std::vector<std::string> removals;
        std::uintmax_t freed = 0;
    };
    const Case cases[] = {
        {"a fresh card: every file is written, nothing replaced",
         {{"CDATA/DEF.dat", 100}, {"CheckList/Check1.dat", 40}, {"PDATA1/0001.gdc", 300}},
         {},
         {},
         {{"CDATA/DEF.dat", 0}, {"CheckList/Check1.dat", 0}, {"PDATA1/0001.gdc", 0}},
         {},
         {},
         0},
        {"a re-run with identical files: nothing is written",
         {{"CDATA/DEF.dat", 100, OnCard::Same},
          {"CheckList/Check1.dat", 40, OnCard::Same},
          {"PDATA1/0001.gdc", 300, OnCard::Same}},
         {},
         {},
         {},
         {},
         {},
         0},
        {"changed files replace theirs; a check file holding nothing is not moved",
         {{"CDATA/DEF.dat", 100, OnCard::Differs, 90},
          {"CDATA/L_Date.dat", 10, OnCard::Same},
          {"CheckList/Check1.dat", 40, OnCard::Differs, 44}},
         {},
         {},
         {{"CDATA/DEF.dat", 90}, {"CheckList/Check1.dat", 44}},
         {},
         {},
         0},
        {"the card's own check file moves aside with its day, whose files are all written anew",
         {{"CheckList/Check1.dat", 40, OnCard::Differs, 44},
          {"CheckList/C_Memo1.dat", 2, OnCard::Same},
          {"CheckList/D_Buy1.dat", 2, OnCard::Same},
          {"CheckList/Check2.dat", 40, OnCard::Differs, 48}},
         {},
         {"CheckList/Check1.dat"},
         {{"CheckList/Check1.dat", 0}, {"CheckList/C_Memo1.dat", 0}, {"CheckList/D_Buy1.dat", 0},
          {"CheckList/Check2.dat", 48}},
         {1},
         {},
         0},
        {"card files of a converted part that the new tree lacks are removed, their bytes freed",
         {{"CDATA/DEF.dat", 100, OnCard::Same}},
         {{"CDATA/C_List4.dat", 66}, {"PDATA4/0001.gdc", 500}},
         {},
         {},
         {},
         {"CDATA/C_List4.dat", "PDATA4/0001.gdc"},
         566},
        {"stale check files: a day holding anything moves aside whole, the others are removed",
         {{"CheckList/Check1.dat", 40, OnCard::Same}},
         {{"CDATA/C_List4.dat", 66},
          {"CheckList/C_Memo4.dat", 4},
          {"CheckList/Check4.dat", 6},
          {"CheckList/D_Buy3.dat", 2}},
         {"CheckList/Check4.dat"},
         {},
         {4},
         {"CDATA/C_List4.dat", "CheckList/D_Buy3.dat"},
         68},
        {"a day moved aside for a replaced file takes its stale files along",
         {{"CheckList/Check2.dat", 40, OnCard::Differs, 44}},
         {{"CheckList/D_Buy2.dat", 12}},
         {"CheckList/Check2.dat"},
         {{"CheckList/Check2.dat", 0}},
         {2},
         {},
         0},
        {"days in the order found: replaced files in the listing's order, then stale ones",
         {{"CheckList/Check3.dat", 40, OnCard::Differs, 44},
          {"CheckList/C_Memo3.dat", 2, OnCard::Differs, 6},
          {"CheckList/Check1.dat", 40, OnCard::Differs, 44}},
         {{"CheckList/Check4.dat", 6}},
         {"CheckList/Check1.dat", "CheckList/C_Memo3.dat", "CheckList/Check3.dat", "CheckList/Check4.dat"},
         {{"CheckList/Check3.dat", 0}, {"CheckList/C_Memo3.dat", 0}, {"CheckList/Check1.dat", 0}},
         {3, 1, 4},
         {},
         0},
        {"only a day's file directly in CheckList is a check file",
         {{"CDATA/Check1.dat", 40, OnCard::Differs, 44},
          {"CheckList/Backup-20250101-000000/Check2.dat", 6, OnCard::Differs, 4}},
         {},
         {"CDATA/Check1.dat", "CheckList/Backup-20250101-000000/Check2.dat"},
         {{"CDATA/Check1.dat", 44}, {"CheckList/Backup-20250101-000000/Check2.dat", 4}},
         {},
         {},
         0},
        {"the work tree's unfinished mark is never copied",
         {{".vesk-unfinished", 0}, {"CDATA/DEF.dat", 100}},
         {},
         {},
         {{"CDATA/DEF.dat", 0}},
         {},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeploymentPlan plan = planDeployment(surveyOf(c.tree, c.stale, c.holding));

        // Every file of the work tree but the mark stays in the plan, in the listing's order.
        std::vector<std::string> listed, planned;
        for (const TreeFile& f : c.tree)
            if (kWork / f.name != WorkTree(kWork).unfinishedMark()) listed.push_back(f.name);
        std::map<std::string, std::uintmax_t> written;
        for (const CopyItem& f : plan.copy.files) {
            planned.push_back(nameOf(f));
            if (f.write) written[nameOf(f)] = f.replacedSize;
        }
        EXPECT_EQ(planned, listed);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(plan.backupDays, c.backupDays);
        EXPECT_EQ(plan.removals, c.removals);
        EXPECT_EQ(plan.copy.freedBytes, c.freed);
        EXPECT_EQ(plan.copy.to, kCard);
        EXPECT_EQ(plan.copy.folders, std::vector<fs::path>{kCard});
    }
}

// The plan's bytes are what the free-space check weighs: a moved day frees nothing by its
// replacement, a removed file frees its size.
TEST(DeploymentPlan, SpaceNeededFollowsTheMovesAndRemovals) {
    const CardSurvey survey = surveyOf({{"CheckList/Check1.dat", 4096, OnCard::Differs, 4096},
                                        {"CDATA/DEF.dat", 4096, OnCard::Differs, 4096}},
                                       {{"CDATA/C_List2.dat", 8192}}, {"CheckList/Check1.dat"});
    const DeploymentPlan plan = planDeployment(survey);
    // Written: 2 x 4096 plus the largest temporary (4096); freed: DEF.dat's 4096 replaced and
    // the removed 8192; Check1.dat's old file goes to the backup and frees nothing.
    EXPECT_EQ(spaceNeeded(plan.copy, 4096), 0u);
    // Alone, the moved file needs its own blocks and its temporary's.
    const DeploymentPlan moved =
        planDeployment(surveyOf({{"CheckList/Check1.dat", 4096, OnCard::Differs, 4096}}, {}, {"CheckList/Check1.dat"}));
    EXPECT_EQ(spaceNeeded(moved.copy, 4096), 8192u);
}

} // namespace
} // namespace vesk
