// Every save a job makes can fail: for each n, the n-th create, write, flush, rename or
// sync the file helpers perform is made to fail during a whole conversion of the sample
// catalog, an import and an export. The job must report the error, and every file must
// afterwards be its earlier version or its finished version, with no temporary file left.
#include <gtest/gtest.h>

#include <algorithm>

#include "cardformat/DataTreeNames.h"
#include "catalog/ConversionRun.h"
#include "common/errors.h"
#include "common/PathText.h"
#include "pictures/PngLoad.h"
#include "pictures/RgbPicture.h"
#include "tests/pictures/PngWrite.h"
#include "tests/reliability/Scenes.h"
#include "tests/reliability/TreeState.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::NthFault;

// Open file descriptors of this process: a job must close every file, also on failure.
// The files this process holds open (Linux's /proc; under wine the list also holds wine's
// own descriptors, opened now and then, so the count is not checked there).
std::size_t openDescriptors() {
#ifdef _WIN32
    return 0;
#else
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
#endif
}

constexpr int kPictureShards = 4;
using test::TreeState;

// The card's mark of an unfinished copy, below the scene's card folder.
const std::string kCardMark = "VESK_DS/" + kIncompleteMark.path();

// The differences compareTrees reports that a run may not leave. A conversion clears the
// parts it converts from the work tree before its job and marks a data conversion
// unfinished until its part is written: after a failure a file of those parts may be gone
// from the work tree, and the mark may be there. The deployment copy marks the card
// unfinished before it changes the card, until the run ends well: after a failure the
// card's mark may be there.
std::vector<std::string> unexpectedChanges(const std::string& folder, std::vector<std::string> changes) {
    if (folder == "card") {
        changes.erase(std::remove_if(changes.begin(), changes.end(),
                                     [](const std::string& d) { return d.rfind(kCardMark + ":", 0) == 0; }),
                      changes.end());
        return changes;
    }
    if (folder != "program/DATA") return changes;
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [](const std::string& d) {
                                     const std::string lost = ": lost";
                                     const bool gone = d.size() > lost.size() &&
                                                       d.compare(d.size() - lost.size(), lost.size(), lost) == 0 &&
                                                       partWritten(d.substr(0, d.size() - lost.size())) != TreePart::None;
                                     return gone || d.rfind(".vesk-unfinished:", 0) == 0;
                                 }),
                  changes.end());
    return changes;
}

// Runs `job` once per operation it performs, failing that operation, and checks the
// folders below `scene` after each failure. `job(root, disk)` runs on a fresh copy of the
// scene at root, on a disk whose n-th operation fails, and returns the error it reported
// (empty when it reported none). Only the operations n with n % shards == shard are failed.
// Returns the number of failures tried.
// A card that is neither as it was nor as the finished run left it knows it is unfinished:
// it holds the mark (checked when the job is a conversion).
void expectAMixedCardMarked(const TreeState& before, const TreeState& finished, TreeState now) {
    const bool marked = now.erase(kCardMark) > 0;
    now = test::withoutLockFiles(now);
    if (now != test::withoutLockFiles(before) && now != test::withoutLockFiles(finished))
        EXPECT_TRUE(marked) << "the card changed without its mark: "
                            << ::testing::PrintToString(test::differences(test::withoutLockFiles(before), now));
}

using Job = std::function<std::string(const fs::path&, Disk&)>;
int failEachOperation(const fs::path& scene, const Job& job, const std::vector<std::string>& folders,
                      int shard = 0, int shards = 1, bool conversion = false) {
    test::TempDir tmp;
    // The finished versions: the job run to the end.
    const fs::path clean = tmp / "clean";
    test::copyFolder(scene, clean);
    int total = 0;
    {
        NthFault count(0);
        EXPECT_EQ(job(clean, count), "") << "the job without faults reported an error";
        total = count.calls();
    }
    std::map<std::string, TreeState> before, finished;
    for (const std::string& f : folders) {
        before[f] = test::readTree(scene / f);
        finished[f] = test::readTree(clean / f);
    }
    EXPECT_GT(total, 0);
    bool changes = false;
    for (const std::string& f : folders) changes = changes || before[f] != finished[f];
    EXPECT_TRUE(changes) << "the finished job changed nothing: the scene tests nothing";
    if (conversion) {
        EXPECT_EQ(finished["card"].count(kCardMark), 0u) << "the finished run left the card's mark";
    }
    int tried = 0;
    for (int n = 1; n <= total; ++n) {
        if (n % shards != shard) continue;
        ++tried;
        const fs::path root = tmp / ("case" + std::to_string(n));
        test::copyFolder(scene, root);
        std::string failed;
        const std::size_t descriptors = openDescriptors();
        {
            NthFault fault(n);
            const std::string error = job(root, fault);
            failed = fault.failedOp() + " " + pathText(fault.failedTarget());
            EXPECT_FALSE(fault.failedOp().empty())
                << "operation " << n << " of " << total << " never happened; the job said: " << error;
            EXPECT_NE(error, "") << "no error reported when " << failed << " failed";
        }
        SCOPED_TRACE("operation " + std::to_string(n) + ": " + failed);
        EXPECT_EQ(openDescriptors(), descriptors) << "files left open";
        EXPECT_EQ(test::tempFilesBelow(root), std::vector<std::string>{});
        for (const std::string& f : folders) {
            const TreeState now = test::readTree(root / f);
            EXPECT_EQ(unexpectedChanges(f, test::compareTrees(before[f], finished[f], now)), std::vector<std::string>{})
                << f;
            if (conversion && f == "card") expectAMixedCardMarked(before[f], finished[f], now);
        }
        fs::remove_all(root);
        if (::testing::Test::HasFailure()) break;  // one broken case says enough
    }
    return tried;
}

// A whole conversion run of a catalog (the sample unless given) over the work tree and card
// of an earlier run.
std::string convert(const fs::path& root, ConversionType type, const fs::path& catalog = test::sampleCatalog(),
                    Disk& disk = realDisk()) {
    const test::ConversionOutcome run = test::convertCatalog(root / "program" / "DATA", catalog, root / "card", type, disk);
    if (run.result.outcome == RunOutcome::Done) {
        EXPECT_EQ(run.boxes, 0u);
        return {};
    }
    EXPECT_EQ(run.result.outcome, RunOutcome::Failed);
    EXPECT_EQ(run.caption, "エラー発生");
    EXPECT_TRUE(run.back);
    EXPECT_EQ(run.boxes, 1u);
    return run.result.message.empty() ? "(no message)" : run.result.message;
}

TEST(WriteFailures, EverySaveOfADataConversion) {
    test::TempDir scene;
    test::makeEarlierConversion(scene.path(), ConversionType::DataOnly);
    const int tried = failEachOperation(
        scene.path(),
        [](const fs::path& root, Disk& disk) { return convert(root, ConversionType::DataOnly, test::sampleCatalog(), disk); },
        {"program/DATA", "card"}, 0, 1, true);
    RecordProperty("injected_failures", tried);
    std::printf("data conversion: %d injected failures\n", tried);
}

// The sample catalog with every picture a quarter of its width and height, written into
// dir: the same files, so the same saves, at a sixteenth of the pixels to decode, convert
// and copy. The pictures stay well below the 1 MiB that the file helpers write at a time.
fs::path smallPictureCatalog(const fs::path& dir) {
    test::copyFolder(test::sampleCatalog(), dir);
    for (const char* folder : {"PDATA", "MDATA"}) {
        for (const auto& entry : fs::directory_iterator(dir / folder)) {
            if (entry.path().extension() != ".png") continue;
            RgbPicture picture = Png_Load(entry.path());
            const int width = roundUpTo(picture.width, 4), height = roundUpTo(picture.height, 4);
            test::spit(entry.path(), test::pngOf(downscaledBy(onCanvas(std::move(picture), width, height), 4)));
        }
    }
    return dir;
}

// Every operation a clean conversion with pictures reports to the fault hook, with its
// target below root.
std::vector<std::string> savesOfAConversion(const fs::path& root, const fs::path& catalog) {
    std::vector<std::string> saves;
    test::FaultyDisk record([&](std::string_view op, const fs::path& target) {
        saves.push_back(std::string(op) + " " + fs::relative(target, root).generic_string());
        return false;
    });
    const std::string error = convert(root, ConversionType::Both, catalog, record);
    EXPECT_EQ(error, "");
    return saves;
}

TEST(WriteFailures, SmallPicturesKeepEverySaveOfTheSample) {
    // The sweep below fails each save of a conversion of the small-picture catalog: it must
    // make the very saves a conversion of the sample makes, in the same order.
    test::TempDir tmp;
    test::makeEarlierConversion(tmp / "scene", ConversionType::DataOnly);
    test::copyFolder(tmp / "scene", tmp / "sample");
    test::copyFolder(tmp / "scene", tmp / "small");
    const std::vector<std::string> sample = savesOfAConversion(tmp / "sample", test::sampleCatalog());
    const std::vector<std::string> small = savesOfAConversion(tmp / "small", smallPictureCatalog(tmp / "catalog"));
    EXPECT_GT(sample.size(), 100u);
    EXPECT_EQ(small, sample);
    EXPECT_NE(test::snapshot(tmp / "small" / "card"), test::snapshot(tmp / "sample" / "card"))
        << "the small pictures converted to the sample's own";
}

// The conversion with pictures makes some hundreds of saves: they are shared among four
// tests that can run side by side, each converting the small-picture catalog. The earlier
// state is a data conversion, so the pictures arrive as new files.
class WriteFailuresWithPictures : public ::testing::TestWithParam<int> {};

TEST_P(WriteFailuresWithPictures, EverySaveOfAConversionWithPictures) {
    test::TempDir scene;
    test::makeEarlierConversion(scene.path(), ConversionType::DataOnly);
    test::TempDir pictures;
    const fs::path catalog = smallPictureCatalog(pictures / "catalog");
    const int tried = failEachOperation(
        scene.path(), [&](const fs::path& root, Disk& disk) { return convert(root, ConversionType::Both, catalog, disk); },
        {"program/DATA", "card"}, GetParam(), kPictureShards, true);
    RecordProperty("injected_failures", tried);
    std::printf("conversion with pictures, share %d: %d injected failures\n", GetParam(), tried);
}

INSTANTIATE_TEST_SUITE_P(Shares, WriteFailuresWithPictures, ::testing::Range(0, kPictureShards),
                         [](const auto& info) { return "Share" + std::to_string(info.param); });

TEST(WriteFailures, EverySaveOfAnImport) {
    test::TempDir scene;
    test::makeEarlierImport(scene.path());
    const int tried = failEachOperation(
        scene.path(),
        [](const fs::path& root, Disk& disk) {
            const test::ImportOutcome outcome = test::importCheckList(root, disk);
            if (outcome.threw) {
                EXPECT_FALSE(outcome.subject.empty()) << "the error names no file: " << outcome.message;
            }
            return outcome.message;
        },
        {"program/DATA", "card"});
    RecordProperty("injected_failures", tried);
    std::printf("import: %d injected failures\n", tried);
}

TEST(WriteFailures, EverySaveOfAnExport) {
    test::TempDir scene;
    test::makeEarlierExport(scene.path());
    const int tried = failEachOperation(
        scene.path(),
        [](const fs::path& root, Disk& disk) {
            const test::ExportOutcome outcome = test::exportCheckList(root, disk);
            if (!outcome.message.empty()) {
                EXPECT_FALSE(outcome.subject.empty()) << "the error names no file: " << outcome.message;
            }
            return outcome.message;
        },
        {"card", "pc"});
    RecordProperty("injected_failures", tried);
    std::printf("export: %d injected failures\n", tried);
}

} // namespace
} // namespace vesk
