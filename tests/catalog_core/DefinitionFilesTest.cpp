// Event definition files: DEF.dat, L_Genre.dat, L_Date.dat.
#include <gtest/gtest.h>

#include "catalog/DefinitionText.h"
#include "catalog/Form_DefMake.h"
#include "common/errors.h"
#include "common/text.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

using test::hexBytes;
using test::hexOf;
using test::sjis;
using test::slurp;

// Each test gets a fresh fixture, so its directory starts without output files. A test calls
// load() first to fill job.mainTable, then def(), genres() or dates(), which write one file from
// that table and return its bytes. A writer's exception passes through them to the test.
class DefinitionFilesTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    // Declared last because members are built in declaration order and this initializer uses dir,
    // status and prompts.
    TDefMake job{WorkTree(dir.path() / "DATA"), status, prompts};

    // Loads a definition text given in UTF-8 (converted to Shift-JIS).
    void load(const std::string& utf8) {
        // The same name is reused on every load, and the tests with several cases rely on a load
        // replacing the earlier table, not adding to it.
        test::spit(dir / "C99DEF.TXT", sjis(utf8));
        job.LoadCatalogTable(dir / "C99DEF.TXT");
    }
    std::string def() {
        job.WriteDefFile(job.mainTable, dir / "DEF.dat");
        return slurp(dir / "DEF.dat");
    }
    std::string genres() {
        job.WriteGenreFile(job.mainTable, dir / "L_Genre.dat");
        return slurp(dir / "L_Genre.dat");
    }
    std::string dates() {
        job.WriteDateFile(job.mainTable, dir / "L_Date.dat");
        return slurp(dir / "L_Date.dat");
    }
};

// Holds no *Comiket section, so a test can put its own in front or leave it out. The -7 shows that
// halving cuts toward zero: it gives -3, where a shift would give -4.
const std::string kSections = "*cutInfo\n211\t300\t-7\t0\t1\t2\n*mapTableInfo\t\n70000\t30\t$10\t-1\n";

// The date file stores a weekday as its position in kWeekdays, so the order of these characters
// matters as well as their encoding.
TEST(DefinitionText, ConstantsAreTheirShiftJisTexts) {
    EXPECT_EQ(std::string(kGenreNotSet), utf8ToSjis("ジャンル未設定"));
    EXPECT_EQ(std::string(kWeekdays), utf8ToSjis("月火水木金土日"));
}

// The 62 bytes are a 16-bit number, a 40-byte name, six halved cut values and four map values, all
// numbers low byte first. The 45-character name is cut to 39 so that a zero byte still ends it.
TEST_F(DefinitionFilesTest, DefFileBytesAndMapTableSize) {
    const std::string name45 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrs";
    ASSERT_EQ(name45.size(), 45u);
    load("*Comiket\n72\t" + name45 + "\n" + kSections);
    const std::string expected = hexBytes("48 00") + name45.substr(0, 39) + std::string(1, '\0') +
                                 hexBytes("69 00 96 00 FD FF 00 00 00 00 01 00") +  // 105 150 -3 0 0 1
                                 hexBytes("70 11 1E 00 10 00 FF FF");               // 70000 wraps to 0x1170
    EXPECT_EQ(hexOf(def()), hexOf(expected));
    EXPECT_EQ(job.state.mapTableWidth, 70000);  // the full value, not the stored 16 bits
    EXPECT_EQ(job.state.mapTableHeight, 30);
}

TEST_F(DefinitionFilesTest, DefFileUsesTheLastRowOfEachSectionWhateverItsLetterCase) {
    load("*Comiket\n1\tfirst\n*COMIKET\n2\tsecond\n" + kSections + "*cutinfo\n2\t4\t6\t8\t10\t12\n");
    const std::string bytes = def();
    ASSERT_EQ(bytes.size(), 62u);
    EXPECT_EQ(bytes.substr(0, 8), hexBytes("02 00") + "second");
    // Offset 42 follows the 2-byte number and the 40-byte name; 2 to 12 are stored halved as 1 to
    // 6.
    EXPECT_EQ(hexOf(bytes.substr(42, 12)), "01 00 02 00 03 00 04 00 05 00 06 00");
}

TEST_F(DefinitionFilesTest, MissingSectionStopsWithoutWritingDefFile) {
    const struct {
        const char* missing;
        std::string text;
    } cases[] = {
        {"*Comiket", kSections},
        {"*cutInfo", "*Comiket\n1\tx\n*mapTableInfo\n1\t2\t3\t4\n"},
        {"*mapTableInfo", "*Comiket\n1\tx\n*cutInfo\n1\t2\t3\t4\t5\t6\n"},
    };
    for (const auto& c : cases) {
        load(c.text);
        try {
            def();
            ADD_FAILURE() << c.missing << " missing but DEF.dat written";
        } catch (const VeskError& e) {
            EXPECT_NE(e.message().find(c.missing), std::string::npos) << e.message();
            EXPECT_NE(e.subject().find("C99DEF.TXT"), std::string::npos);
        }
        EXPECT_FALSE(fs::exists(dir / "DEF.dat")) << c.missing;
    }
}

// def() writes to the same path each time, so comparing with the earlier bytes shows that a failed
// conversion leaves the file whole. 2147483648 is one more than a signed 32-bit integer holds.
TEST_F(DefinitionFilesTest, BadNumberKeepsTheEarlierFileAndNamesTheText) {
    load("*Comiket\n72\tx\n" + kSections);
    const std::string before = def();
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"event number", "*Comiket\n七十二\tx\n" + kSections, "'七十二' は整数ではありません"},
        {"cut value beyond the line", "*Comiket\n72\tx\n*cutInfo\n1\t2\n*mapTableInfo\n1\t2\t3\t4\n", "'' は整数ではありません"},
        {"decimal beyond 32 bits", "*Comiket\n2147483648\tx\n" + kSections, "'2147483648' は整数ではありません"},
    };
    for (const auto& c : cases) {
        load(c.text);
        try {
            def();
            ADD_FAILURE() << c.name;
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.message(), c.shown) << c.name;
        }
        EXPECT_EQ(slurp(dir / "DEF.dat"), before) << c.name;
    }
}

TEST_F(DefinitionFilesTest, GenreFile) {
    const std::string defaultRecord = hexBytes("00 00") + textN(kGenreNotSet, 40);
    const struct {
        const char* name;
        std::string text;
        std::string records;  // after the default record
        // Total records including the default one. The expected header below knows only 1, 2 and
        // 3, so a case with more records needs it extended.
        int count;
    } cases[] = {
        {"no genre rows", "*Comiket\n1\tx\n", "", 1},
        {"rows in order, duplicates kept", "*ComiketGenre\n100\t創作\n100\tSF\n", 
         hexBytes("64 00") + textN(sjis("創作"), 40) + hexBytes("64 00") + textN("SF", 40), 3},
        {"other letter case counts", "*COMIKETGENRE\n$FFFF1\tA\n", hexBytes("F1 FF") + textN("A", 40), 2},
        {"a section name with a trailing space does not", "*ComiketGenre \n1\tA\n", "", 1},
        {"empty name", "*ComiketGenre\n5\n", hexBytes("05 00") + std::string(40, '\0'), 2},
    };
    for (const auto& c : cases) {
        load(c.text);
        const std::string expected = hexBytes(c.count == 1 ? "01 00" : c.count == 2 ? "02 00" : "03 00") +
                                     defaultRecord + c.records;
        EXPECT_EQ(hexOf(genres()), hexOf(expected)) << c.name;
    }
}

// A record is six bytes: year less 2000, month, day, weekday from 0 for Monday, and a 16-bit
// number. 1999 gives -1, stored as FF, and 300 is stored as 2C 01. The weekday is taken from the
// text, not worked out from the date; a trailing space is ignored, and unknown text gives the same
// 0 as Monday.
TEST_F(DefinitionFilesTest, DateFile) {
    const struct {
        const char* name;
        std::string rows;
        std::string bytes;
    } cases[] = {
        {"no day rows", "", "00 00"},
        {"Saturday and Sunday", "2005\t8\t13\t土\t1\n2005\t8\t14\t日 \t300\n",
         "02 00 05 08 0D 05 01 00 05 08 0E 06 2C 01"},
        {"every weekday name", "2025\t1\t1\t月\t0\n2025\t1\t1\t火\t0\n2025\t1\t1\t水\t0\n2025\t1\t1\t木\t0\n"
                               "2025\t1\t1\t金\t0\n",
         "05 00 19 01 01 00 00 00 19 01 01 01 00 00 19 01 01 02 00 00 19 01 01 03 00 00 19 01 01 04 00 00"},
        {"unknown weekday texts give 0", "1999\t12\t31\t土曜日\t-1\n2000\t1\t1\t\t0\n2000\t1\t1\tSat\t0\n",
         "03 00 FF 0C 1F 00 FF FF 00 01 01 00 00 00 00 01 01 00 00 00"},
    };
    for (const auto& c : cases) {
        load("*Comiket\n1\tx\n*comiketdate\n" + c.rows);
        EXPECT_EQ(hexOf(dates()), hexOf(hexBytes(c.bytes))) << c.name;
    }
}

// Unlike an empty weekday, which becomes 0, a missing number stops the conversion before the file
// exists.
TEST_F(DefinitionFilesTest, DateFileRejectsAnEmptyNumber) {
    load("*ComiketDate\n2025\t8\t15\t金\n");  // first cut number missing
    EXPECT_THROW(dates(), ConvertError);
    EXPECT_FALSE(fs::exists(dir / "L_Date.dat"));
}

} // namespace
} // namespace vesk
