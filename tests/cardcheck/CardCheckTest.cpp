// The card check over cards that vesk-cli just wrote (they pass) and over the same cards
// damaged one way at a time (each damage is named with its file).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cardcheck/CardCheck.h"
#include "cardformat/DataTreeNames.h"
#include "common/errors.h"
#include "tests/cardcheck/CardFixture.h"

namespace vesk {
namespace {

using namespace test;

// Puts each finding on a line of its own, starting with "problem" or "warning". Most tests print
// it when they fail, but PictureFindingsKeepThePicturesOrder compares these texts, so there the
// order and the wording of the findings both count.
std::string findingsText(const CheckReport& r) {
    std::string text;
    for (const CheckFinding& f : r.findings) text += (f.problem ? "problem " : "warning ") + f.file + ": " + f.what + "\n";
    return text;
}

// Asks for a card with neither problems nor warnings. The second check is needed because sound()
// stays true for a card that has warnings alone. what tells in the failure message which card it
// was.
void expectSound(const CheckReport& r, const std::string& what) {
    EXPECT_TRUE(r.sound()) << what << "\n" << findingsText(r);
    EXPECT_EQ(r.warnings(), 0) << what << "\n" << findingsText(r);
}

TEST(CardCheck, CardsJustConvertedPass) {
    TempDir dir;
    const fs::path source = sampleSource(dir.path());
    const CheckReport both = checkCard(DiskCard(convertCard(dir.path(), source, "both", "both")));
    expectSound(both, "data and pictures");
    // Ends the test on a wrong number of days, since the next lines index days[0] and days[1].
    ASSERT_EQ(both.summary.days.size(), 3u);
    EXPECT_EQ(both.summary.days[0].circles, 44);
    EXPECT_TRUE(both.summary.days[1].present);
    EXPECT_EQ(both.summary.cutPages, 21);
    EXPECT_EQ(both.summary.maps, 9);
    EXPECT_EQ(both.summary.miniMaps, 9);

    // A data-only card has no pictures and needs none.
    TempDir dataDir;
    // Converted in a directory of its own, apart from the pictures of the run above.
    const CheckReport data =
        checkCard(DiskCard(convertCard(dataDir.path(), sampleSource(dataDir.path()), "data", "data")));
    expectSound(data, "data only");
    EXPECT_EQ(data.summary.cutPages + data.summary.maps + data.summary.miniMaps, 0);

    // Pictures only, onto a work tree a data run filled: the card gets both.
    expectSound(checkCard(DiskCard(convertCard(dataDir.path(), sampleSource(dataDir.path() / "again"), "pictures",
                                               "pictures"))),
                "pictures only");
}

TEST(CardCheck, CardsWithDayGapsPass) {
    // Each character of skip is a day to leave out: "13" leaves out days 1 and 3, so day 2 is the
    // one present.
    for (const std::string skip : {"2", "1", "13"}) {
        TempDir dir;
        const fs::path source = sampleSource(dir.path(), skip);
        for (const std::string type : {"both", "data"}) {
            // The type is part of the card's name, so the two conversions of one source go to
            // separate cards.
            const CheckReport r = checkCard(DiskCard(convertCard(dir.path(), source, "card-" + type, type)));
            expectSound(r, "without days " + skip + ", " + type);
            // A day is expected to be present when its digit does not occur in skip. With "13",
            // day 2 gives '2', find returns npos and present must be true; day 3 is found, so
            // present must be false. This works for days of one digit.
            for (const CheckedDay& d : r.summary.days)
                EXPECT_EQ(d.present, skip.find(static_cast<char>('0' + d.day)) == std::string::npos)
                    << "day " << d.day << " without days " << skip;
        }
    }
}

// The sample card, converted once for the whole table.
class DamagedCard : public ::testing::Test {
protected:
    // Converts the card and reads it into card_, whose files map leads from a path within the card
    // to that file's bytes. The tests then damage copies of the map in memory and leave the
    // converted folder as it is.
    static void SetUpTestSuite() {
        dir_ = std::make_unique<TempDir>();
        const fs::path card = convertCard(dir_->path(), sampleSource(dir_->path()), "card", "both");
        card_ = std::make_unique<MemoryCard>(loadCard(card));
    }
    // Runs after the suite's last test, so both objects go then and not at the program's end with
    // the other statics.
    static void TearDownTestSuite() {
        card_.reset();
        dir_.reset();
    }
    static std::unique_ptr<TempDir> dir_;
    // Shared by the whole suite: a test must copy *card_ before it changes anything, or the tests
    // after it start from a damaged card.
    static std::unique_ptr<MemoryCard> card_;
};
std::unique_ptr<TempDir> DamagedCard::dir_;
std::unique_ptr<MemoryCard> DamagedCard::card_;

// Overwrites two bytes with v, low byte first: 9999 is 0x270F and is stored as 0F 27. The length
// stays the same, and at() throws where the file has no such bytes, so a case that misses its
// target fails instead of growing the file.
void setU16(std::string& bytes, std::size_t at, uint16_t v) {
    bytes.at(at) = static_cast<char>(v & 0xFF);
    bytes.at(at + 1) = static_cast<char>(v >> 8);
}

TEST_F(DamagedCard, EachDamageIsNamedWithItsFile) {
    using Files = std::map<std::string, std::string>;
    // One damage and the finding it must lead to. The file named need not be the one damaged: a
    // wrong circle count in L_DayTop.dat is reported on C_List1.dat, and a lowered value in
    // MLMax.dat on M1Map0.dat, the list that no longer agrees with it.
    struct Case {
        const char* damage;
        std::function<void(Files&)> apply;
        const char* file;  // the file the finding names
        const char* says;  // part of the finding's text
    };
    // Offsets are written out by record where that helps: in C_List2.dat, 2 + 66 * 3 + 6 = 206 is
    // byte 6 of the fourth 66-byte record after a two-byte head. A changed record size in the
    // card's format means changing these too.
    const Case cases[] = {
        {"a day file missing", [](Files& f) { f.erase("CDATA/L_Page2.dat"); }, "CDATA/L_Page2.dat", "ファイルが見つかりません"},
        {"a file written once missing", [](Files& f) { f.erase("CDATA/I_Block.dat"); }, "CDATA/I_Block.dat", "ファイルが見つかりません"},
        {"the palette missing", [](Files& f) { f.erase("SYSTEM/Palette.pal"); }, "SYSTEM/Palette.pal", "ファイルが見つかりません"},
        {"a check file missing", [](Files& f) { f.erase("CheckList/Check3.dat"); }, "CheckList/Check3.dat", "ファイルが見つかりません"},
        {"a blank map file missing", [](Files& f) { f.erase("MDATA/MAP2W12.rak"); }, "MDATA/MAP2W12.rak", "ファイルが見つかりません"},
        {"details cut short", [](Files& f) { f["CDATA/C_Info1.dat"].resize(f["CDATA/C_Info1.dat"].size() - 100); },
         "CDATA/C_Info1.dat", "ファイルが短すぎます"},
        {"a file cut to one byte", [](Files& f) { f["CDATA/L_DayTop.dat"].resize(1); }, "CDATA/L_DayTop.dat", "ファイルが短すぎます"},
        {"a memo file cut short", [](Files& f) { f["CheckList/C_Memo2.dat"].resize(500); }, "CheckList/C_Memo2.dat", "ファイルが短すぎます"},
        {"DEF.dat lengthened", [](Files& f) { f["CDATA/DEF.dat"] += "xyz"; }, "CDATA/DEF.dat", "ファイルが長すぎます"},
        {"a circle list lengthened by a record", [](Files& f) { f["CDATA/C_List1.dat"] += std::string(66, '\0'); },
         "CDATA/C_List1.dat", "ファイルが長すぎます"},
        {"a mini map lengthened", [](Files& f) { f["MDATA/MAP1E456mini.dat"] += "x"; }, "MDATA/MAP1E456mini.dat", "ファイルが長すぎます"},
        {"a purchase file's count above the day's circles",
         [](Files& f) {
             // The count becomes 45, one more than the 44 circles of day 1. The file grows by 40
             // bytes along with it, and the finding wanted is the mismatch, not a file too short
             // for its count.
             std::string& b = f["CheckList/D_Buy1.dat"];
             b += std::string(40, '\0');
             setU16(b, 0, 45);
         },
         "CheckList/D_Buy1.dat", "一致しません"},
        {"a day's circle count in L_DayTop.dat out of range", [](Files& f) { setU16(f["CDATA/L_DayTop.dat"], 4, 45); },
         "CDATA/C_List1.dat", "一致しません"},
        {"a day top that is not the circles before it", [](Files& f) { setU16(f["CDATA/L_DayTop.dat"], 6, 7); },
         "CDATA/L_DayTop.dat", "先頭番号"},
        {"a map list longer than MLMax.dat", [](Files& f) { setU16(f["CDATA/MLMax.dat"], 0, 1); }, "CDATA/M1Map0.dat",
         "MLMax.dat"},
        {"a block index out of range", [](Files& f) { f["CDATA/C_List2.dat"][2 + 66 * 3 + 6] = '\xF0'; },
         "CDATA/C_List2.dat", "ブロック番号が範囲外です"},
        {"a circle serial that does not follow the day top", [](Files& f) { setU16(f["CDATA/C_List3.dat"], 2, 0); },
         "CDATA/C_List3.dat", "サークル番号"},
        {"a map record's row out of range", [](Files& f) { setU16(f["CDATA/M1Map0.dat"], 2, 9999); },
         "CDATA/M1Map0.dat", "行番号が範囲外です"},
        {"a page run's row out of range", [](Files& f) { setU16(f["CDATA/L_Page1.dat"], 4, 44); },
         "CDATA/L_Page1.dat", "行番号が範囲外です"},
        {"a block top's page index out of range", [](Files& f) { setU16(f["CDATA/L_BlkTop1.dat"], 6, 300); },
         "CDATA/L_BlkTop1.dat", "ページ索引の位置が範囲外です"},
        {"an area index out of range", [](Files& f) { f["CDATA/I_Block.dat"][2] = '\x7F'; }, "CDATA/I_Block.dat",
         "エリア番号が範囲外です"},
        {"a check slot outside the day's circles",
         [](Files& f) {
             // The first two bytes hold the number of checks and the slots follow, so this leaves
             // one check, on number 3. Day 1 has 44 circles, which puts that number outside day 2.
             std::string& b = f["CheckList/Check2.dat"];
             setU16(b, 0, 1);
             setU16(b, 2, 3);  // a circle of day 1
         },
         "CheckList/Check2.dat", "チェックがこの日のサークルを指していません"},
        {"a check count beyond the file", [](Files& f) { setU16(f["CheckList/Check1.dat"], 0, 60000); },
         "CheckList/Check1.dat", "ファイルが短すぎます"},
        {"a memo without its end", [](Files& f) { f["CheckList/C_Memo1.dat"].replace(2, 160, std::string(160, 'a')); },
         "CheckList/C_Memo1.dat", "メモの終わり"},
        {"a full text without a line", [](Files& f) {
             // Removes everything up to and including the first CR LF, which leaves one line fewer
             // and the other lines as they were.
             std::string& t = f["DataFull/D_Full1.dat"];
             t.erase(0, t.find("\r\n") + 2);
         },
         "DataFull/D_Full1.dat", "行数"},
        {"a cut page cut short", [](Files& f) { f["PDATA1/0002.gdc"].resize(f["PDATA1/0002.gdc"].size() - 10); },
         "PDATA1/0002.gdc", "画像を読み込めません (GDC ファイルの長さが一致しません"},
        {"a cut page cut short, its length field too",
         [](Files& f) {
             // The case above is caught because the length stored in the file no longer matches.
             // Here the first four bytes are rewritten to the new size, low byte first (0x1234
             // would give 34 12 00 00), so that comparison holds and the cut has to be noticed in
             // the picture data itself. That is why a less specific text is expected.
             std::string& b = f["PDATA2/0042.gdc"];
             b.resize(b.size() / 2);
             b[b.size() - 1] = 0;
             const uint32_t n = static_cast<uint32_t>(b.size());
             for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>(n >> (8 * i));
         },
         "PDATA2/0042.gdc", "画像を読み込めません"},
        {"a large map cut short", [](Files& f) { f["MDATA/MAP3E123.gdc"].resize(9); }, "MDATA/MAP3E123.gdc", "画像を読み込めません"},
        {"a blank file of another size", [](Files& f) { f["MDATA/MAP1E123.rak"].resize(100); }, "MDATA/MAP1E123.rak",
         "ファイルが短すぎます"},
        {"a picture larger than GrpSize.dat says", [](Files& f) {
             // Bytes 0 to 3 become 40 00 00 00. GrpSize.dat is what changes, but the finding is
             // expected on a picture that exceeds it, with GrpSize.dat named in the text.
             setU16(f["SYSTEM/GrpSize.dat"], 0, 64);
             setU16(f["SYSTEM/GrpSize.dat"], 2, 0);
         },
         "PDATA1/0002.gdc", "GrpSize.dat"},
        {"a palette colour with bit 15", [](Files& f) { f["SYSTEM/Palette.pal"][5] = '\x80'; }, "SYSTEM/Palette.pal",
         "最上位ビット"},
    };
    // Shows that the sample has no findings of its own, so those in the loop come from the damage.
    expectSound(checkCard(*card_), "the undamaged card");
    for (const Case& c : cases) {
        // A new copy for each case, so that damages do not add up.
        MemoryCard damaged = *card_;
        c.apply(damaged.files);
        const CheckReport r = checkCard(damaged);
        // One damage may upset several checks, so other findings are allowed; one of them has to
        // be a problem, on the right file and with the right words, all three at once.
        bool named = false;
        for (const CheckFinding& f : r.findings)
            named = named || (f.problem && f.file == c.file && f.what.find(c.says) != std::string::npos);
        EXPECT_TRUE(named) << c.damage << ": no problem on " << c.file << " saying " << c.says << "\n"
                           << findingsText(r);
        EXPECT_FALSE(r.sound()) << c.damage;
    }
}

// The pictures are read and scanned on several threads: the findings still come in the
// pictures' order, one read failure among them included, and the same on every run.
TEST_F(DamagedCard, PictureFindingsKeepThePicturesOrder) {
    // A card on which one chosen file is present with its bytes intact but fails when read.
    // checkCard has to turn the exception into a finding on that file and carry on with the rest.
    struct FailingReads : MemoryCard {
        std::string failing;
        std::string read(const std::string& relative, std::size_t limit) const override {
            if (relative == failing) throw FileIoError("ファイルを読み込めません", relative);
            return MemoryCard::read(relative, limit);
        }
    } card;
    card.files = card_->files;
    card.failing = "PDATA1/0004.gdc";
    // Six pictures are spoilt in different ways, over two cut folders and the maps: cut short,
    // missing, unreadable (0004, through failing) and lengthened.
    card.files["PDATA1/0002.gdc"].resize(20);
    card.files.erase("PDATA1/0003.gdc");
    card.files["PDATA2/0042.gdc"].resize(9);
    card.files["MDATA/MAP1E123.gdc"] += "x";
    card.files["MDATA/MAP3W12.gdc"].resize(12);
    // The missing page, which L_Page1.dat lists, among them in its place.
    const std::vector<std::string> expected = {"PDATA1/0002.gdc", "PDATA1/0003.gdc", "PDATA1/0004.gdc",
                                               "PDATA2/0042.gdc", "MDATA/MAP1E123.gdc", "MDATA/MAP3W12.gdc"};
    // The order expected is not that of the files map, where MDATA would sort before PDATA1: cut
    // pages come first, then maps.
    const CheckReport first = checkCard(card);
    std::vector<std::string> pictures;
    // Keeps the problems on .gdc files. The size is tested first because size() - 4 would wrap
    // round for a shorter name.
    for (const CheckFinding& f : first.findings)
        if (f.problem && f.file.size() > 4 && f.file.compare(f.file.size() - 4, 4, ".gdc") == 0) pictures.push_back(f.file);
    EXPECT_EQ(pictures, expected) << findingsText(first);
    // Compares the whole text, not just the pictures, so that a finding whose place depends on
    // which thread ends first shows up in one of the runs.
    for (int run = 0; run < 5; ++run) EXPECT_EQ(findingsText(checkCard(card)), findingsText(first)) << run;
}

TEST_F(DamagedCard, FilesThatAreNotTheCardsDataAreLeftAlone) {
    MemoryCard card = *card_;
    // The three additions are a lock file, a file in a backup folder whose content would not pass
    // as a check file, and a colour file of 54 bytes.
    card.files[".vesk-lock"] = "";
    card.files["CheckList/Backup-20261215-101500/Check1.dat"] = "not a check file";
    card.files["SYSTEM/vesk_chk.col"] = std::string(54, '\x10');
    CheckReport r = checkCard(card);
    expectSound(r, "lock file, backup folder and colour file");
    // The colour file counts towards the size and the backup does not: its 16 bytes would make the
    // difference 70. The lock file is empty and adds nothing either way.
    EXPECT_EQ(r.summary.totalBytes, checkCard(*card_).summary.totalBytes + 54);

    // A temporary file left by an interrupted run is a warning: the card stays sound.
    card.files["CDATA/.vesk-tmp-C_List1.dat.x1"] = "partial";
    r = checkCard(card);
    EXPECT_TRUE(r.sound());
    ASSERT_EQ(r.warnings(), 1);
    EXPECT_EQ(r.findings[0].file, "CDATA/.vesk-tmp-C_List1.dat.x1");

    // The colour file may be absent, but when it is there its length matters: 55 bytes is a
    // problem. The temporary file is still on the card, but it was shown above to leave the card
    // sound.
    card.files["SYSTEM/vesk_chk.col"] += "x";
    EXPECT_FALSE(checkCard(card).sound());
}

TEST_F(DamagedCard, TheMarkOfAnUnfinishedCopyIsAProblemButForTheRunThatHoldsIt) {
    MemoryCard card = *card_;
    card.files[".vesk-incomplete"] = "";
    const CheckReport r = checkCard(card);
    // The mark must be the one finding, and findings[0] is read next, so the test stops here
    // otherwise.
    ASSERT_EQ(r.findings.size(), 1u) << findingsText(r);
    EXPECT_TRUE(r.findings[0].problem);
    EXPECT_EQ(r.findings[0].file, ".vesk-incomplete");
    EXPECT_EQ(r.findings[0].what, "前回のカードへの書き込みが最後まで終わっていません。もう一度データ変換を行ってください。");
    EXPECT_EQ(r.summary.totalBytes, checkCard(*card_).summary.totalBytes);

    // A run that is still writing has its own mark on the card; with this option its check passes
    // over the mark and must find nothing else.
    CheckOptions run;
    run.ignoreIncompleteMark = true;
    expectSound(checkCard(card, run), "the run's own check");
    // Only the card's own root holds the mark: the name elsewhere is no mark.
    card.files.erase(".vesk-incomplete");
    // The same name one folder down. Just the number of problems is compared, so a warning about
    // it would not fail the test.
    card.files["CDATA/.vesk-incomplete"] = "";
    EXPECT_EQ(checkCard(card).problems(), 0) << findingsText(checkCard(card));
}

// The same missing page is judged by what the work tree holds. With no work tree given, or one
// that has the page, it is a problem; when the work tree lacks it too, it is a warning, as the
// copy left nothing out.
TEST_F(DamagedCard, CutPagesThatThePageIndexListsAreOnTheCard) {
    // The sample's work tree: the same files as the card.
    const MemoryCard& sameAsCard = *card_;
    MemoryCard lacking = *card_;
    lacking.files.erase("PDATA2/0043.gdc");
    const std::string listed = "カットページがありません (L_Page2.dat に載っています)";
    const std::string catalogLacks = "カットページがありません (L_Page2.dat に載っていますが、作業フォルダにもありません)";
    using Files = std::map<std::string, std::string>;
    // problems and warnings are totals for the whole card, so a further finding on another file
    // fails the case as well. In the case of the missing day folder six problems are expected, not
    // a single one for the folder.
    const struct Case {
        const char* what;
        std::function<void(Files&)> damage;
        const CardFiles* workTree;
        int problems, warnings;
        const std::string* says;  // the first finding's text, about PDATA2/0043.gdc; null: none
    } cases[] = {
        {"a page missing, no work tree told", [](Files& f) { f.erase("PDATA2/0043.gdc"); }, nullptr, 1, 0, &listed},
        {"a page missing that the work tree holds", [](Files& f) { f.erase("PDATA2/0043.gdc"); }, &sameAsCard, 1, 0,
         &listed},
        {"a page missing that the work tree lacks too", [](Files& f) { f.erase("PDATA2/0043.gdc"); }, &lacking, 0, 1,
         &catalogLacks},
        {"a day's cut folder missing",
         [](Files& f) {
             // rfind with position 0 tests for a prefix. erase returns the iterator after the
             // removed entry, so the loop steps forward itself only when it keeps one.
             for (auto it = f.begin(); it != f.end();) it = it->first.rfind("PDATA3/", 0) == 0 ? f.erase(it) : std::next(it);
         },
         nullptr, 6, 0, nullptr},
        {"no palette: not the picture part's card", [](Files& f) {
             // Two files are gone but one problem is expected, the palette: without it the missing
             // page is not reported.
             f.erase("PDATA2/0043.gdc");
             f.erase("SYSTEM/Palette.pal");
         },
         nullptr, 1, 0, nullptr},
        {"a data-only card", [](Files& f) {
             // Removing every file of the picture part gives a data-only card, on which the
             // palette is not missed either, although its absence alone is a problem.
             for (auto it = f.begin(); it != f.end();)
                 it = partWritten(it->first) == TreePart::Pictures ? f.erase(it) : std::next(it);
         },
         nullptr, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        MemoryCard card = *card_;
        c.damage(card.files);
        CheckOptions options;
        options.workTree = c.workTree;
        const CheckReport r = checkCard(card, options);
        EXPECT_EQ(r.problems(), c.problems) << c.what << "\n" << findingsText(r);
        EXPECT_EQ(r.warnings(), c.warnings) << c.what << "\n" << findingsText(r);
        // Cases without a text are judged by their totals alone. The others need a finding to look
        // at, hence the ASSERT before findings[0].
        if (c.says) {
            ASSERT_FALSE(r.findings.empty()) << c.what;
            EXPECT_EQ(r.findings[0].file, "PDATA2/0043.gdc") << c.what;
            EXPECT_EQ(r.findings[0].what, *c.says) << c.what;
        }
    }
}

TEST_F(DamagedCard, LeftoversOfEarlierRunsAreWarnings) {
    // A map list of a map that has no circle that day (an earlier conversion's), and checks
    // of a day the card has no circles for (an import after a conversion of fewer days).
    MemoryCard card = *card_;
    // A copy of a list that passes in its own place, so the warning is about the file being there
    // and not about its content.
    card.files["CDATA/M1Map1.dat"] = card.files["CDATA/M2Map1.dat"];
    std::string checks = card.files["CheckList/Check1.dat"];
    // Sets the count to 1, so the file for day 4 does hold a check.
    setU16(checks, 0, 1);
    card.files["CheckList/Check4.dat"] = checks;
    const CheckReport r = checkCard(card);
    EXPECT_TRUE(r.sound()) << findingsText(r);
    ASSERT_EQ(r.warnings(), 2) << findingsText(r);
    EXPECT_EQ(r.findings[0].file, "CDATA/M1Map1.dat");
    EXPECT_EQ(r.findings[1].file, "CheckList/Check4.dat");
}

TEST(CardCheck, AnyBytesInAnyFileGiveAVerdict) {
    // Every file of a small card replaced by short runs of bytes: each gives findings, never
    // an exception.
    TempDir dir;
    // Leaving out days 2 and 3 keeps the card to day 1, which matters because the loop below
    // checks a whole card once for each file and fill.
    const MemoryCard card = loadCard(convertCard(dir.path(), sampleSource(dir.path(), "23"), "card", "both"));
    // The last fill is given its length because it contains zero bytes; as a plain literal it
    // would end after \x05.
    const std::string fills[] = {"", "\x01", "\xFF\xFF\xFF", std::string(7, '\xFF'),
                                 std::string("\x05\x00\x00\x00\x08\x00\x08\x00", 8)};
    for (const auto& [name, bytes] : card.files)
        for (const std::string& fill : fills) {
            MemoryCard damaged = card;
            damaged.files[name] = fill;
            CheckReport r;
            EXPECT_NO_THROW(r = checkCard(damaged)) << name;
            // Asks for a problem for every file and every fill, the empty one included. So a file
            // that the conversion writes but the check passes over would fail here, as would one
            // that may rightly be empty.
            EXPECT_FALSE(r.sound()) << name << " as " << hexOf(fill);
        }
}

} // namespace
} // namespace vesk
