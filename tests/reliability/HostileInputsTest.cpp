// Inputs the fuzzers found troublesome, kept as regression cases: each is refused with a
// clear error naming the file, without crashing or taking unbounded memory.
#include <gtest/gtest.h>

#include "checklist/Form_CheckListToData.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "pictures/GdcCodec.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

struct GdcCase {
    const char* name;
    const char* hex;
};

class HostileGdc : public ::testing::TestWithParam<GdcCase> {};

TEST_P(HostileGdc, IsRefusedWithAnErrorNamingTheFile) {
    const std::string bytes = test::hexBytes(GetParam().hex);
    try {
        gdcDecode(bytes, "bad.gdc");
        FAIL() << "decoded";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.gdc"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fuzzed, HostileGdc,
    ::testing::Values(
        // A 17-byte file whose header promises 38656 x 64507 pixels (once a 2.5 GB reserve).
        GdcCase{"HugeHeader", "11 00 00 00 00 97 00 ff fb 85 d6 00 00 fa fb 05 00"},
        GdcCase{"MaxSides", "09 00 00 00 ff ff ff ff 00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CsvCase {
    const char* name;
    std::string csv;
    std::string error;  // part of the error's text
};

class HostileCheckList : public ::testing::TestWithParam<CsvCase> {};

TEST_P(HostileCheckList, ImportStopsWithAClearErrorBeforeWriting) {
    test::TempDir tmp;
    ByteBuffer dates;  // one day from cut number 1
    dates.u16(1);
    dates.zeros(4);
    dates.u16(1);
    test::spit(tmp / "program" / "DATA" / "CDATA" / "L_Date.dat", dates.data());
    test::spit(tmp / "program" / "DATA" / "CDATA" / "L_DayTop.dat", test::hexBytes("01 00 00 00 0a 00"));
    test::spit(tmp / "list.csv", GetParam().csv);
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    TCheckListToData job(WorkTree(tmp / "program" / "DATA"), status, prompts);
    job.Edit1 = tmp / "list.csv";
    job.Edit2 = tmp / "card";
    try {
        job.Button1Click();
        FAIL() << "imported";
    } catch (const VeskError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().error), std::string::npos) << e.what();
    }
    EXPECT_TRUE(test::snapshot(tmp / "card").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fuzzed, HostileCheckList,
    ::testing::Values(
        // An unclosed quote takes in the rest of the line, the appended commas included.
        CsvCase{"QuotedFieldTakesTheCommas", "CATAROM,100\r\n\"5\",\"410,v1,v12,v16,,v18\r\n",
                "リストのインデックスが範囲を超えています (2)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vesk
