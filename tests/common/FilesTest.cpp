#include <gtest/gtest.h>

#include "common/StopToken.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/FolderLookup.h"
#include "common/TreeCopy.h"
#include "tests/support/TestSupport.h"

using namespace vesk;
using namespace vesk::test;

TEST(SaveAtomic, ReplacesWholeFileAndLeavesNoTemporary) {
    TempDir t;
    spit(t / "a.dat", "old contents");
    saveAtomic(realDisk(), t / "a.dat", "new");
    EXPECT_EQ(slurp(t / "a.dat"), "new");
    EXPECT_EQ(snapshot(t.path()).size(), 1u);
}

TEST(SaveAtomic, EveryFailingStepKeepsTheOldFile) {
    for (const char* op : {"create", "write", "flush", "rename"}) {
        SCOPED_TRACE(op);
        TempDir t;
        spit(t / "a.dat", "old");
        {
            FaultyDisk fault([op](std::string_view o, const fs::path&) { return o == op; });
            EXPECT_THROW(saveAtomic(fault, t / "a.dat", "new contents"), FileIoError);
        }
        const auto files = snapshot(t.path());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].second, "old");
    }
}

// A file written in pieces of any size holds them in order; until its commit the earlier
// file stays, and without one nothing of it is left.
TEST(ReplacingFile, PiecesOfAnySizeThenCommitOrNothing) {
    const std::size_t mb = 1 << 20;
    const std::vector<std::vector<std::size_t>> cases = {
        {}, {0}, {1}, {mb}, {mb - 1, 1}, {mb - 1, 2, mb}, {3 * mb + 5}, {10, 2 * mb, 7}, {mb / 2, mb / 2, mb / 2},
    };
    for (const auto& pieces : cases)
    for (bool someAtOnce : {false, true}) {  // every second piece through writeNow
        SCOPED_TRACE(::testing::PrintToString(pieces) + (someAtOnce ? " some at once" : ""));
        TempDir t;
        spit(t / "a.dat", "old");
        std::string expected;
        {
            ReplacingFile file(realDisk(), t / "a.dat");
            for (std::size_t n : pieces) {
                std::string piece(n, '\0');
                for (std::size_t i = 0; i < n; ++i) piece[i] = static_cast<char>('a' + (expected.size() + i) % 23);
                if (someAtOnce && expected.size() % 2 == 1) file.writeNow(piece);
                else file.write(piece);
                expected += piece;
            }
            EXPECT_EQ(slurp(t / "a.dat"), "old");
            if (pieces.size() != 1 || pieces[0] != mb) file.commit();  // one case is dropped
        }
        const bool dropped = pieces.size() == 1 && pieces[0] == mb;
        EXPECT_EQ(slurp(t / "a.dat"), dropped ? "old" : expected);
        EXPECT_EQ(snapshot(t.path()).size(), 1u) << "no temporary file left";
    }
}

TEST(SaveAtomic, MissingFolderIsAClearError) {
    TempDir t;
    try {
        saveAtomic(realDisk(), t / "nope" / "a.dat", "x");
        FAIL();
    } catch (const FileIoError& e) {
        EXPECT_NE(e.subject().find("a.dat"), std::string::npos);
    }
}

TEST(ReadFile, MissingFileMessage) {
    TempDir t;
    try {
        readFile(t / "none.txt");
        FAIL();
    } catch (const FileNotFoundError& e) {
        EXPECT_EQ(e.message(), "ファイルが見つかりません");
    }
}

TEST(Lookup, CaseInsensitivePrefersExactThenByteOrder) {
    TempDir t;
    spit(t / "cdata" / "c12def.txt", "lower");
    spit(t / "cdata" / "C12def.TXT", "mixed");
    spit(t / "CDATA" / "C12DEF.TXT", "exact");
    EXPECT_EQ(slurp(resolveSource(t.path(), "CDATA/C12DEF.TXT")), "exact");
    fs::remove_all(t / "CDATA");
    // "C12def.TXT" < "c12def.txt" in byte order.
    EXPECT_EQ(slurp(resolveSource(t.path(), "CDATA/C12DEF.TXT")), "mixed");
    EXPECT_EQ(resolveSource(t.path(), "PDATA/0001.png"), t.path() / "PDATA" / "0001.png");
}

TEST(Lookup, WildcardDefinitionFile) {
    TempDir t;
    spit(t / "c13def.txt", "");
    spit(t / "C99DEF.TXT.bak", "");
    spit(t / "C12MAP.TXT", "");
    EXPECT_EQ(findFirstMatch(t.path(), "C??DEF.TXT")->filename(), "c13def.txt");
    spit(t / "C14DEF.TXT", "");
    EXPECT_EQ(findFirstMatch(t.path(), "C??DEF.TXT")->filename(), "C14DEF.TXT");
    fs::create_directories(t / "empty");
    EXPECT_FALSE(findFirstMatch(t / "empty", "C??DEF.TXT"));
}

TEST(CopyTree, MergesReplacesAndSkipsTemporaries) {
    TempDir t;
    spit(t / "work" / "CDATA" / "DEF.dat", "new def");
    spit(t / "work" / "SYSTEM" / "Config.dat", "cfg");
    spit(t / "work" / "CDATA" / (std::string(kTempPrefix) + "x"), "temp");
    spit(t / "card" / "CDATA" / "DEF.dat", "old def");
    spit(t / "card" / "CDATA" / "keep.dat", "keep");
    copyTree(t / "work", t / "card");
    EXPECT_EQ(slurp(t / "card" / "CDATA" / "DEF.dat"), "new def");
    EXPECT_EQ(slurp(t / "card" / "CDATA" / "keep.dat"), "keep");
    EXPECT_EQ(slurp(t / "card" / "SYSTEM" / "Config.dat"), "cfg");
    EXPECT_EQ(snapshot(t / "card").size(), 3u);
}

// Where names match in any case (FAT, Windows), a card file spelled otherwise by another
// tool is written anew under the source's name, even with the same bytes; on a file system
// that tells cases apart it is another file anyway. The spelling the card then shows is
// checked on a real FAT card (tests/fatcard).
TEST(CopyTree, ACardFileSpelledOtherwiseIsWrittenUnderTheSourcesName) {
    TempDir t;
    spit(t / "work" / "CDATA" / "C_List1.dat", "circles");
    spit(t / "work" / "CDATA" / "DEF.dat", "def");
    spit(t / "card" / "CDATA" / "c_list1.dat", "circles");
    spit(t / "card" / "CDATA" / "DEF.dat", "def");
    const CopyPlan plan = planTreeCopy(realDisk(), t / "work", t / "card");
    ASSERT_EQ(plan.files.size(), 2u);
    for (const CopyItem& f : plan.files) {
        SCOPED_TRACE(f.target.filename().string());
        EXPECT_EQ(f.write, f.target.filename() == "C_List1.dat");
    }
    writePlan(realDisk(), plan);
    EXPECT_EQ(slurp(t / "card" / "CDATA" / "C_List1.dat"), "circles");
    EXPECT_EQ(slurp(t / "card" / "CDATA" / "DEF.dat"), "def");
}

TEST(CopyTree, DestinationThatIsAFileIsReported) {
    TempDir t;
    spit(t / "work" / "CDATA" / "DEF.dat", "x");
    spit(t / "card", "a file");
    EXPECT_THROW(copyTree(t / "work", t / "card"), FileIoError);
    EXPECT_EQ(slurp(t / "card"), "a file");
}

// Write-behind: each call starts the pieces written since the last one and reports those
// before them as kept; the commit's sync keeps the rest.
TEST(ReplacingFile, KeepWrittenReportsThePiecesBeforeTheLast) {
    TempDir t;
    const std::string piece(kFilePiece, 'p');
    ReplacingFile file(realDisk(), t / "a.dat");
    EXPECT_EQ(file.keepWritten(), 0u) << "nothing written";
    file.writeNow(piece);
    EXPECT_EQ(file.keepWritten(), 0u) << "the first piece is only started";
    file.writeNow(piece);
    EXPECT_EQ(file.keepWritten(), kFilePiece);
    file.write("tail");  // held back until the next piece: keepWritten writes it out first
    EXPECT_EQ(file.keepWritten(), 2 * kFilePiece);
    EXPECT_EQ(file.keepWritten(), 2 * kFilePiece + 4);
    file.commit(true);
    EXPECT_EQ(slurp(t / "a.dat"), piece + piece + "tail");
}

// With progress (the deployment copy) every report is bytes of files kept so far: never
// more than written, never going back, and the whole at the end.
TEST(CopyTree, ProgressTellsTheBytesKeptInPieces) {
    TempDir t;
    const std::string big(2 * kFilePiece + 10, 'b');
    spit(t / "work" / "PDATA1" / "0001.gdc", big);
    spit(t / "work" / "CDATA" / "DEF.dat", "def");
    const CopyPlan plan = planTreeCopy(realDisk(), t / "work", t / "card");
    std::vector<std::uintmax_t> told;
    writePlan(realDisk(), plan, [&](std::uintmax_t kept) { told.push_back(kept); });
    // In the listing's order: DEF.dat (one piece, kept at its sync), then the big file's three
    // pieces, each kept once the next one is started, and its rest at its sync.
    const std::vector<std::uintmax_t> expected{0, 3, 3, 3 + kFilePiece, 3 + 2 * kFilePiece, 3 + 2 * kFilePiece + 10};
    EXPECT_EQ(told, expected);
    EXPECT_EQ(told.back(), plan.bytesToWrite());
    EXPECT_EQ(slurp(t / "card" / "PDATA1" / "0001.gdc"), big);
    // A progress that throws stops the copy between pieces, leaving no temporary file.
    TempDir u;
    spit(u / "work" / "PDATA1" / "0001.gdc", big);
    EXPECT_THROW(writePlan(realDisk(), planTreeCopy(realDisk(), u / "work", u / "card"), [](std::uintmax_t) { throw StoppedError(StopReason::StopButton, 0); }),
                 StoppedError);
    EXPECT_TRUE(snapshot(u / "card").empty()) << "no file, no temporary file";
}
