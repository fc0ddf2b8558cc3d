// The memory card: the deployment copy and the import put every file on the card and sync
// it before they report success, so the card may be pulled when the completion shows; a
// sync that fails is an error, not a success.
#include <gtest/gtest.h>

#include "catalog/ConversionRun.h"
#include "checklist/Form_CheckListToData.h"
#include "common/errors.h"
#include "common/PathText.h"
#include "tests/reliability/Scenes.h"
#include "tests/reliability/TreeState.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

struct Op {
    std::string op;
    fs::path target;
};

// A disk double over the real disk that records every operation of the saves and copies
// made on it; fails the ones `fail` picks.
class OpRecorder : public test::FaultyDisk {
public:
    explicit OpRecorder(std::function<bool(const Op&)> failWhen = {}) : fail_(std::move(failWhen)) {
        fault = [this](std::string_view op, const fs::path& target) {
            ops.push_back({std::string(op), target});
            return fail_ && fail_(ops.back());
        };
    }
    std::vector<Op> ops;

private:
    std::function<bool(const Op&)> fail_;
};

bool below(const fs::path& p, const fs::path& folder) {
    const std::string a = pathText(p), b = pathText(folder);
    return a.compare(0, b.size(), b) == 0;
}

// Index of the last operation named op on a target below folder (-1: none).
long lastIndex(const std::vector<Op>& ops, const std::string& op, const fs::path& folder) {
    for (long i = static_cast<long>(ops.size()) - 1; i >= 0; --i)
        if (ops[static_cast<std::size_t>(i)].op == op && below(ops[static_cast<std::size_t>(i)].target, folder))
            return i;
    return -1;
}

TEST(CardSync, DeploymentCopyIsCompleteAndSyncedBeforeSuccess) {
    test::TempDir tmp;
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    RunResult result;
    std::vector<Op> ops;
    {
        OpRecorder rec;
        ConversionRun run(WorkTree(tmp / "program" / "DATA"), status, prompts, ErrorStyle::Console, StopToken::never(), rec);
        result = run.Run({test::sampleCatalog(), tmp / "card", ConversionType::Both});
        ops = rec.ops;
    }
    ASSERT_TRUE(result.done()) << result.message;
    const fs::path card = tmp / "card" / "VESK_DS";
    const long sync = lastIndex(ops, "sync", card);
    ASSERT_GE(sync, 0) << "the card was never synced";
    EXPECT_GT(sync, lastIndex(ops, "rename", card)) << "files renamed onto the card after its sync";
    EXPECT_EQ(sync, static_cast<long>(ops.size()) - 1);
    // Every file of the work tree is on the card, byte for byte.
    const test::TreeState work = test::readTree(tmp / "program" / "DATA");
    const test::TreeState onCard = test::readTree(card);
    EXPECT_GT(work.size(), 40u);
    for (const auto& [rel, bytes] : work) {
        ASSERT_TRUE(onCard.count(rel)) << rel;
        EXPECT_EQ(onCard.at(rel), bytes) << rel;
    }
}

TEST(CardSync, FailedCardSyncFailsTheConversion) {
    test::TempDir tmp;
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    RunResult result;
    {
        OpRecorder rec([](const Op& op) { return op.op == "sync"; });
        ConversionRun run(WorkTree(tmp / "program" / "DATA"), status, prompts, ErrorStyle::Console, StopToken::never(), rec);
        result = run.Run({test::sampleCatalog(), tmp / "card", ConversionType::DataOnly});
    }
    EXPECT_EQ(result.outcome, RunOutcome::Failed);
    EXPECT_NE(result.message.find("不完全"), std::string::npos) << result.message;
    EXPECT_EQ(status.lastCaption, "エラー発生");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
}

TEST(CardSync, ImportSyncsTheCardAfterItsLastFile) {
    test::TempDir tmp;
    test::makeEarlierImport(tmp.path());
    const fs::path dest = tmp / "card" / "VESK_DS" / "CheckList";
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    std::vector<Op> ops;
    {
        OpRecorder rec;
        TCheckListToData job(WorkTree(tmp / "program" / "DATA"), status, prompts, rec);
        job.Edit1 = tmp / "list.csv";
        job.Edit2 = dest;
        job.Button1Click();
        ops = rec.ops;
    }
    EXPECT_TRUE(prompts.messages.empty());
    const long sync = lastIndex(ops, "sync", dest);
    ASSERT_GE(sync, 0) << "the card was never synced";
    EXPECT_GT(sync, lastIndex(ops, "rename", dest));
    EXPECT_EQ(sync, static_cast<long>(ops.size()) - 1);
    for (const char* name : {"Check1.dat", "Check2.dat", "Check3.dat", "C_Memo1.dat", "C_Memo2.dat", "C_Memo3.dat"})
        EXPECT_TRUE(fs::is_regular_file(dest / name)) << name;
}

TEST(CardSync, ImportWhoseSyncFailsReportsIt) {
    test::TempDir tmp;
    test::makeEarlierImport(tmp.path());
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    OpRecorder rec([](const Op& op) { return op.op == "sync"; });
    TCheckListToData job(WorkTree(tmp / "program" / "DATA"), status, prompts, rec);
    job.Edit1 = tmp / "list.csv";
    job.Edit2 = tmp / "card" / "VESK_DS" / "CheckList";
    EXPECT_THROW(job.Button1Click(), FileIoError);
}

} // namespace
} // namespace vesk
