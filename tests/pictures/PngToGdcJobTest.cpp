/*
 * Converts a catalogue's numbered cut and hall-map PNGs into a work tree and checks the files, log
 * lines and progress calls that result. A JobFixture builds a temporary tree; its helpers write
 * the day table and source pictures, run() starts TPNGtoGDC through Button1Click, and the tests
 * read back the work tree and the recorded status. The day table must be written before the run,
 * because the job stops without it before reporting anything. Cuts are converted before maps and
 * share one palette with them, so the expected indices depend on that order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PngWrite.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "pictures/Form_PNGtoGDC.h"
#include "pictures/GdcCodec.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// A program folder with a work tree (DATA/CDATA, MDATA, SYSTEM) and a source root.
struct JobFixture {
    // Members are initialised in declaration order, so dir has to stand before the paths built
    // from it, and program before work.
    test::TempDir dir;
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    fs::path program = dir / "prog";
    fs::path source = dir / "catalog";
    fs::path work = program / "DATA";

    // Makes the fixed folders of the work tree but no PDATA1, PDATA2 and so on, so that the day
    // folders found after a run are the job's own.
    JobFixture() {
        for (const char* sub : {"CDATA", "MDATA", "SYSTEM"}) fs::create_directories(work / sub);
        fs::create_directories(source);
    }
    // Writes L_Date.dat: a 16-bit count, then six bytes per day, of which the last two are the
    // number its cuts start at. Starts {2, 600} give 2 + 2 * 6 = 14 bytes.
    void dates(const std::vector<int>& starts) {
        ByteBuffer b;
        b.u16(static_cast<uint16_t>(starts.size()));
        for (int s : starts) {
            b.bytes(std::string("\x1A\x0C\x1D\x05", 4));
            b.u16(s);
        }
        test::spit(work / "CDATA" / "L_Date.dat", b.data());
    }
    // The folder PDATA comes into being with the first cut, since writePng creates parent folders;
    // a test that writes no cut runs without it.
    void cut(int n, const RgbPicture& pic, const char* ext = ".png") {
        test::writePng(source / "PDATA" / TPNGtoGDC::cutFileName(n, ext), pic);
    }
    void cuts(const std::vector<int>& numbers) {
        for (int n : numbers) cut(n, test::filled(4, 4, 0, 0, 0));
    }
    // Writes six pictures for one day, a blue map and a white overlay for each of three hall
    // parts, such as MAP1E123.png and GNR1E123.png. The height of 30 is no multiple of 20 or 8, so
    // both the mini map and the large map need padding.
    void mapDay(int day, const std::string& prefix = "MAP", const std::string& gnr = "GNR") {
        for (const char* part : {"E123", "E456", "W12"}) {
            test::writePng(source / "MDATA" / (prefix + std::to_string(day) + part + ".png"), test::filled(40, 30, 0, 0, 255));
            test::writePng(source / "MDATA" / (gnr + std::to_string(day) + part + ".png"), test::filled(40, 30, 255, 255, 255));
        }
    }
    // The job lives only for this call, while status and prompts belong to the fixture and can
    // still be read afterwards, even when the run throws.
    void run() {
        TPNGtoGDC job(WorkTree(program / "DATA"), status, prompts);
        job.Button1Click(CatalogSource{source, {}});
    }
    // Day folder -> cut numbers written into it.
    std::map<std::string, std::set<int>> written() const {
        std::map<std::string, std::set<int>> out;
        for (const auto& e : fs::directory_iterator(work)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("PDATA", 0) != 0) continue;
            // Looking the name up creates its entry, so a day folder left empty appears as an
            // empty set and fails a comparison that does not expect that folder.
            auto& set = out[name];
            // stoi reads decimal despite leading zeros, so 0002.gdc gives 2; a file name that does
            // not begin with a number would throw.
            for (const auto& f : fs::directory_iterator(e.path())) set.insert(std::stoi(f.path().stem().string()));
        }
        return out;
    }
};

TEST(PngToGdcJob, CutsGoIntoTheFolderOfTheDayTheyBelongTo) {
    struct Case {
        const char* what;
        std::vector<int> starts;
        std::vector<int> cuts;
        std::map<std::string, std::set<int>> expected;
        int skipped;
        std::vector<int> folders = {};  // folders named like cuts
    };
    // With starts {2, 600, 1200}, cut 599 still belongs to PDATA1 and 600 opens PDATA2. In {2,
    // 100, 50, 150} the start 50 is already passed once day 2 has begun at 100, so the later start
    // 150 is not reached either and cut 200 stays in PDATA2.
    const std::vector<Case> cases = {
        {"three days", {2, 600, 1200}, {2, 3, 599, 600, 601, 1199, 1200, 1500},
         {{"PDATA1", {2, 3, 599}}, {"PDATA2", {600, 601, 1199}}, {"PDATA3", {1200, 1500}}}, 0},
        {"a start above the highest cut gets no folder", {2, 50}, {2, 10}, {{"PDATA1", {2, 10}}}, 0},
        {"a lower start is never reached", {2, 100, 50, 150}, {2, 60, 120, 200},
         {{"PDATA1", {2, 60}}, {"PDATA2", {120, 200}}}, 0},
        {"gaps are skipped and 0001 is never converted", {2}, {1, 2, 4, 9}, {{"PDATA1", {2, 4, 9}}}, 0},
        {"a folder begins at its start even without a cut of that number", {2, 5}, {2, 7},
         {{"PDATA1", {2}}, {"PDATA2", {7}}}, 0},
        {"cuts before the first day are skipped", {5, 10}, {2, 3, 5, 12}, {{"PDATA1", {5}}, {"PDATA2", {12}}}, 2},
        {"no days: every cut is skipped", {}, {2, 3}, {}, 2},
        {"a first day starting at 1 is never reached, nor any later day", {1, 41}, {1, 2, 40, 41}, {}, 3},
        {"a first day starting at 0 is never reached", {0, 1, 5}, {2, 3, 5}, {}, 3},
        {"more than seven days", {2, 3, 4, 5, 6, 7, 8, 9, 10}, {2, 3, 4, 5, 6, 7, 8, 9, 10},
         {{"PDATA1", {2}}, {"PDATA2", {3}}, {"PDATA3", {4}}, {"PDATA4", {5}}, {"PDATA5", {6}},
          {"PDATA6", {7}}, {"PDATA7", {8}}, {"PDATA8", {9}}, {"PDATA9", {10}}}, 0},
        {"a folder named like a cut is no cut", {2}, {2, 4}, {{"PDATA1", {2, 4}}}, 0, {3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture per case keeps day folders and log lines of one case out of the next.
        JobFixture f;
        f.dates(c.starts);
        f.cuts(c.cuts);
        for (int n : c.folders) fs::create_directories(f.source / "PDATA" / TPNGtoGDC::cutFileName(n, ".png"));
        f.run();
        EXPECT_EQ(f.written(), c.expected);
        int existing = 0;
        // Number 1 is left out because conversion begins at 2: cuts {1, 2, 4, 9} must give the
        // range 0 to 3. Folders named like cuts are not in c.cuts and so must not raise the count.
        for (int n : c.cuts) existing += n >= 2;
        EXPECT_EQ(f.status.calls[1], "range:0," + std::to_string(existing));
        // The text says how many circle cuts belong to no day and were not converted, their
        // numbers lying before the first day's start.
        const std::string skipLine = "どの日にも属さないサークルカット " + std::to_string(c.skipped) +
                                     " 件は変換しませんでした (最初の日の開始番号より前の番号)";
        const bool logged = std::find(f.status.logLines.begin(), f.status.logLines.end(), skipLine) != f.status.logLines.end();
        // With nothing skipped the line must be absent, not logged with a count of 0.
        EXPECT_EQ(logged, c.skipped > 0);
        EXPECT_TRUE(fs::exists(f.work / "SYSTEM" / "Palette.pal"));
    }
}

// Cuts 2 to 25 are 24 pictures, so the position is reported at 10 and 20, the last four add no
// report, and the final 0 resets the progress. The heading for the hall maps is logged even though
// there are none.
TEST(PngToGdcJob, ReportsProgressEveryTenthCut) {
    JobFixture f;
    f.dates({2});
    std::vector<int> numbers;
    for (int n = 2; n <= 25; ++n) numbers.push_back(n);
    f.cuts(numbers);
    f.run();
    EXPECT_EQ(f.status.logLines, (std::vector<std::string>{"サークルカット作成開始", "ホールマップ作成開始"}));
    EXPECT_EQ(f.status.positions, (std::vector<int>{10, 20, 0}));
    EXPECT_EQ(f.status.calls[0], "log:サークルカット作成開始");
    EXPECT_EQ(f.status.calls[1], "range:0,24");
    EXPECT_EQ(f.status.pumps, 24 + 2);  // one per picture, one per tenth cut
    EXPECT_EQ(f.prompts.beeps, 1);
    EXPECT_TRUE(f.prompts.messages.empty());
}

// With nothing to convert, both files are still written at full size: three 32-bit zeros, and 256
// palette entries of two bytes, which make 512.
TEST(PngToGdcJob, WithoutPicturesWritesEmptyStatistics) {
    JobFixture f;
    f.dates({2});
    f.run();
    EXPECT_EQ(f.written().size(), 0u);
    EXPECT_EQ(f.status.calls[1], "range:0,0");
    EXPECT_EQ(test::hexOf(test::slurp(f.work / "SYSTEM" / "GrpSize.dat")), "00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(test::slurp(f.work / "SYSTEM" / "Palette.pal"), std::string(512, '\0'));
}

// Decodes a GDC file of the work tree into its colours through Palette.pal.
std::vector<uint16_t> coloursOf(const fs::path& gdc, const fs::path& pal, int* w = nullptr, int* h = nullptr) {
    const std::string bytes = test::slurp(gdc);
    const GdcPicture pic = gdcDecode(bytes, gdc.string());
    const std::string palette = test::slurp(pal);
    const ByteReader in(palette, pal.string());
    std::vector<uint16_t> out;
    // An entry takes two bytes, so index i is read at 2 * i; index 255 reads bytes 510 and 511,
    // the end of the palette.
    for (uint8_t i : pic.indices) out.push_back(in.u16(2u * i));
    if (w) *w = pic.width;
    if (h) *h = pic.height;
    return out;
}

// A colour gets its index when it first appears, starting at 1, while entry 0 stays 00 00.
// Handling cuts, padding or maps in another order would change the numbers expected here.
TEST(PngToGdcJob, CutsThenMapsGiveOutPaletteIndicesAndStatistics) {
    JobFixture f;
    f.dates({2});
    // Cut 2: 10 x 6 red; cut 3: 4 x 4 green.
    f.cut(2, test::filled(10, 6, 255, 0, 0));
    f.cut(3, test::filled(4, 4, 0, 255, 0));
    f.mapDay(1);
    f.mapDay(3);
    f.run();
    const fs::path pal = f.work / "SYSTEM" / "Palette.pal";
    // Red sits in the low five bits and blue in the high ones. The mix 0x7E10 comes from averaging
    // 0 and 255 to 128 in red and green, whose top five bits are 16, while blue stays at 31.
    const std::string palette = test::slurp(pal);
    // Red (from the cut), white (its padding), green, then from the first mini map blue and
    // the blue-white mix of its lower row (40 x 30 padded to 40 x 40: half blue, half white).
    EXPECT_EQ(test::hexOf(palette.substr(0, 12)), "00 00 1F 00 FF 7F E0 03 00 7C 10 7E");
    EXPECT_EQ(palette.substr(12), std::string(500, '\0'));

    int w = 0, h = 0;
    const std::vector<uint16_t> cut2 = coloursOf(f.work / "PDATA1" / "0002.gdc", pal, &w, &h);
    // 10 x 6 is halved to 5 x 3 and padded to 8 x 8, so pixel 4 is the last red one of the first
    // row, pixel 5 the first padding column and pixel 3 * 8 the first padding row.
    ASSERT_EQ(w, 8);
    ASSERT_EQ(h, 8);
    EXPECT_EQ(cut2[0], 0x001F);
    EXPECT_EQ(cut2[4], 0x001F);
    EXPECT_EQ(cut2[5], 0x7FFF);
    EXPECT_EQ(cut2[3 * 8], 0x7FFF);

    for (int day : {1, 3})
        for (const char* part : {"E123", "E456", "W12"}) {
            const std::string stem = "MAP" + std::to_string(day) + part;
            const std::vector<uint16_t> large = coloursOf(f.work / "MDATA" / (stem + ".gdc"), pal, &w, &h);
            EXPECT_EQ(w, 40);
            EXPECT_EQ(h, 32);
            EXPECT_EQ(large[0], 0x7C00);
            // The 30 rows are padded to 32, so row 30 is the first white one.
            EXPECT_EQ(large[30 * 40], 0x7FFF);
            const std::string rak = test::slurp(f.work / "MDATA" / (stem + ".rak"));
            EXPECT_EQ(rak.size(), 40u * 32 + 8);
            // The file opens with width 40 and height 32 as little-endian 16-bit numbers; all
            // bytes after them are zero in a fresh conversion.
            EXPECT_EQ(test::hexOf(rak.substr(0, 4)), "28 00 20 00");
            EXPECT_EQ(rak.find_first_not_of('\0', 4), std::string::npos);
            const std::string mini = test::slurp(f.work / "MDATA" / (stem + "mini.dat"));
            // Four bytes of size and 64 x 64 cells make 4 + 4096 = 4100. A row takes 64 bytes
            // whatever the used area, so mini[4 + 64] is the first cell of the second row.
            ASSERT_EQ(mini.size(), 4100u);
            // 40 x 30 -> padded 40 x 40 -> 2 x 2: area 2 x 2; blue and blended white below.
            EXPECT_EQ(test::hexOf(mini.substr(0, 4)), "02 00 02 00");
            EXPECT_EQ(static_cast<uint8_t>(mini[4]), 4);  // blue
            EXPECT_EQ(static_cast<uint8_t>(mini[4 + 64]), 5);  // half blue, half white
            EXPECT_EQ(static_cast<uint8_t>(mini[6]), 0);  // outside the area
        }
    // Days 2 and 4 have no map pictures. The gap must not keep day 3 from being converted, and
    // nothing may be written for the absent days.
    for (const char* name : {"MAP2E123.gdc", "MAP2E123mini.dat", "MAP4E123.gdc"}) EXPECT_FALSE(fs::exists(f.work / "MDATA" / name));

    // Circle cuts: largest 8 x 8 = 64; maps 40 x 32 = 1280; largest GDC file.
    const std::string grp = test::slurp(f.work / "SYSTEM" / "GrpSize.dat");
    const ByteReader g(grp, "GrpSize.dat");
    ASSERT_EQ(grp.size(), 12u);
    EXPECT_EQ(g.int32(0), 64);
    EXPECT_EQ(g.int32(4), 1280);
    // The third number covers cuts and maps together, so the comparison searches the whole work
    // tree.
    std::size_t largest = 0;
    for (const auto& e : fs::recursive_directory_iterator(f.work))
        if (e.path().extension() == ".gdc") largest = std::max<std::size_t>(largest, fs::file_size(e.path()));
    EXPECT_EQ(g.int32(8), static_cast<int32_t>(largest));
}

// The sources mix upper and lower case in folder, stem and extension, yet the output must carry
// the fixed spelling, such as MAP1E123.gdc. This matters on file systems that tell the cases
// apart.
TEST(PngToGdcJob, FindsSourceNamesInAnyLetterCase) {
    JobFixture f;
    f.dates({2});
    test::writePng(f.source / "pdata" / "0002.PNG", test::filled(4, 4, 0, 0, 0));
    for (const char* part : {"e123", "e456", "w12"}) {
        test::writePng(f.source / "mdata" / (std::string("map1") + part + ".png"), test::filled(20, 20, 0, 0, 0));
        test::writePng(f.source / "mdata" / (std::string("Gnr1") + part + ".PNG"), test::filled(20, 20, 255, 255, 255));
    }
    f.run();
    EXPECT_TRUE(fs::exists(f.work / "PDATA1" / "0002.gdc"));
    EXPECT_TRUE(fs::exists(f.work / "MDATA" / "MAP1E123.gdc"));
    EXPECT_TRUE(fs::exists(f.work / "MDATA" / "MAP1W12mini.dat"));
    EXPECT_TRUE(fs::exists(f.work / "MDATA" / "MAP1E456.rak"));
}

// The first map decides whether a day has maps at all. A folder in its place counts as no map, so
// day 1 is passed over without an error although its other parts exist, and day 2 is still
// converted.
TEST(PngToGdcJob, ADayWhoseFirstMapIsAFolderIsSkipped) {
    JobFixture f;
    f.dates({2});
    f.mapDay(1);
    f.mapDay(2);
    fs::remove(f.source / "MDATA" / "MAP1E123.png");
    fs::create_directories(f.source / "MDATA" / "MAP1E123.png");
    f.run();
    EXPECT_FALSE(fs::exists(f.work / "MDATA" / "MAP1E456mini.dat"));
    EXPECT_TRUE(fs::exists(f.work / "MDATA" / "MAP2E123.gdc"));
    EXPECT_TRUE(fs::exists(f.work / "SYSTEM" / "Palette.pal"));
}

TEST(PngToGdcJob, ManyColoursAreApproximatedAndCounted) {
    JobFixture f;
    f.dates({2});
    // 300 distinct 15-bit colours, each a 2 x 2 block so that halving keeps it.
    RgbPicture pic = RgbPicture::white(40, 30);
    for (int by = 0; by < 15; ++by)
        for (int bx = 0; bx < 20; ++bx) {
            const int i = by * 20 + bx;  // 0..299
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x) {
                    uint8_t* p = pic.at(bx * 2 + x, by * 2 + y);
                    // The shift puts the number into the top five bits, the ones a 15-bit colour
                    // keeps, so no two values of i collapse into one colour: 299 gives red 11 and
                    // green 9.
                    p[0] = static_cast<uint8_t>((i % 32) << 3);
                    p[1] = static_cast<uint8_t>((i / 32) << 3);
                    p[2] = 0;
                }
        }
    f.cut(2, pic);
    f.run();
    // The halved cut is 20 x 15 colours padded with white to 24 x 16, indexed row by row:
    // colours 0..19, white, colours 20..253 take the 255 positions; colours 254..299 (46
    // pixels) are approximated.
    const std::string line = "パレットが 255 色を超えたため、46 画素を最も近い色で表しました";
    EXPECT_NE(std::find(f.status.logLines.begin(), f.status.logLines.end(), line), f.status.logLines.end());
    const std::string palette = test::slurp(f.work / "SYSTEM" / "Palette.pal");
    // These are the bytes of entry 255, the last one. It holds colour 253, red 29 and green 7, so
    // it is nonzero only if the palette was filled to its end.
    EXPECT_NE(palette.substr(510, 2), std::string(2, '\0'));
}

// Calls the steps one by one without Button1Click, so the test has to set the folders and the
// current file name that CircleCut_Convert reads. The file on disk ends in .PNG while the name
// given ends in .png, so the lookup must ignore case here too.
TEST(PngToGdcJob, PublishedMethodsWorkOnTheJobState) {
    JobFixture f;
    f.dates({2, 300, 0x7FFF});
    f.cut(7, test::filled(6, 4, 0, 0, 0), ".PNG");
    TPNGtoGDC job(WorkTree(f.program / "DATA"), f.status, f.prompts);
    job.DayStart_Load();
    EXPECT_EQ(job.days.dayStart, (std::vector<int>{2, 300, 0x7FFF}));
    job.sourceFolder = f.source / "PDATA";
    job.outputFolder = f.work / "PDATA9";
    fs::create_directories(job.outputFolder);
    job.currentFileName = "0007.png";
    job.CircleCut_Convert();
    const std::string gdc = test::slurp(f.work / "PDATA9" / "0007.gdc");
    // 6 x 4 black -> 3 x 2 -> 8 x 8: black (index 1) x 3, white (2) x 5, black x 3, white
    // to the end (53 pixels).
    EXPECT_EQ(test::hexOf(gdc), "11 00 00 00 08 00 08 00 83 01 85 02 83 01 B5 02 00");
    // The maxima follow from this one file: 8 x 8 = 64 pixels, and the 17 bytes listed above,
    // whose first four bytes hold that same 17.
    EXPECT_EQ(job.MaxPixels, 64);
    EXPECT_EQ(job.MaxFileSize, 17);
    EXPECT_EQ(f.status.pumps, 1);
}

// The kind of error a run of the job ends with, "" when it runs through.
std::string failureOf(JobFixture& f) {
    // Turns the exception into a name so that a table can state it. Any other type leaves the
    // function and fails the test in GoogleTest.
    try {
        f.run();
    } catch (const FileNotFoundError&) {
        return "FileNotFoundError";
    } catch (const FormatError&) {
        return "FormatError";
    } catch (const FileIoError&) {
        return "FileIoError";
    }
    return "";
}

// The kept and missing files together pin down where a run stops. With cut 3 corrupt, cut 2 is
// already written and cut 4 is never begun; with an overlay missing, the day's mini maps exist but
// its first large map does not. Files written before the failure stay in place.
TEST(PngToGdcJob, FailuresEndTheJobWithoutPaletteOrStatistics) {
    struct Case {
        const char* name;
        std::function<void(JobFixture&)> setUp;
        const char* error;
        std::vector<std::string> kept;     // work-tree files written before the failure
        std::vector<std::string> missing;  // work-tree files the failure left unwritten
        bool silent = false;               // nothing reported before the failure
    };
    // Only a missing first map lets a day be skipped; once that map exists, a missing later part
    // is an error.
    const std::vector<Case> cases = {
        {"no L_Date.dat", [](JobFixture& f) { f.cuts({2}); }, "FileNotFoundError", {}, {}, true},
        {"a corrupt cut",
         [](JobFixture& f) {
             f.dates({2});
             f.cuts({2, 4});
             test::spit(f.source / "PDATA" / "0003.png", "not a png");
         },
         "FormatError",
         {"PDATA1/0002.gdc"},
         {"PDATA1/0004.gdc", "SYSTEM/Palette.pal", "SYSTEM/GrpSize.dat"}},
        {"a missing hall part",
         [](JobFixture& f) {
             f.dates({2});
             f.mapDay(1);
             fs::remove(f.source / "MDATA" / "MAP1W12.png");
         },
         "FileNotFoundError",
         {"MDATA/MAP1E456mini.dat"},
         {"SYSTEM/Palette.pal"}},
        {"a hall part that is a folder",
         [](JobFixture& f) {
             f.dates({2});
             f.mapDay(1);
             fs::remove(f.source / "MDATA" / "MAP1W12.png");
             fs::create_directories(f.source / "MDATA" / "MAP1W12.png");
         },
         "FileIoError",
         {"MDATA/MAP1E456mini.dat"},
         {"SYSTEM/Palette.pal"}},
        {"a missing overlay",
         [](JobFixture& f) {
             f.dates({2});
             f.mapDay(1);
             fs::remove(f.source / "MDATA" / "GNR1E123.png");
         },
         "FileNotFoundError",
         {"MDATA/MAP1W12mini.dat"},
         {"MDATA/MAP1E123.gdc"}},
        {"L_Date.dat shorter than its count",
         [](JobFixture& f) {
             test::spit(f.work / "CDATA" / "L_Date.dat", test::hexBytes("03 00 1A 0C 1D 05 02 00"));
         },
         "FormatError",
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobFixture f;
        c.setUp(f);
        EXPECT_EQ(failureOf(f), c.error);
        // The day table is read before the first log line, so without it not even the start
        // message may appear.
        if (c.silent) EXPECT_TRUE(f.status.calls.empty());
        for (const std::string& file : c.kept) EXPECT_TRUE(fs::exists(f.work / file)) << file;
        for (const std::string& file : c.missing) EXPECT_FALSE(fs::exists(f.work / file)) << file;
    }
}

} // namespace
} // namespace vesk
