// The reason a failed call gives, as the messages show it: the common reasons of a card in
// Japanese, the others in the system's words; and the failures of the file helpers name it.
#include <gtest/gtest.h>

#include <cerrno>
#include <ios>
#include <set>
#include <system_error>

#include "common/AtomicFiles.h"
#include "common/ErrorText.h"
#include "common/TreeCopy.h"
#include "common/errors.h"
#include "platform/SystemFiles.h"
#include "tests/support/TestSupport.h"

using namespace vesk;
using namespace vesk::test;

TEST(ReasonText, TheCommonReasonsOfACardInJapaneseTheOthersInTheSystemsWords) {
    const struct {
        int err;
        const char* text;  // nullptr: the system's text
    } cases[] = {
        {ENOSPC, "空き容量が足りません"},
        {EROFS, "書き込みが禁止されています"},
        {EACCES, "アクセスが拒否されました"},
        {EPERM, "アクセスが拒否されました"},
        {ENOENT, "ファイルまたはフォルダが見つかりません"},
        {EIO, "入出力エラーが発生しました"},
        {ENODEV, "デバイスが見つかりません。取り外された可能性があります"},
        {ENXIO, "デバイスが見つかりません。取り外された可能性があります"},
        {ENOTCONN, "デバイスが見つかりません。取り外された可能性があります"},
        {EEXIST, "同じ名前のファイルまたはフォルダがあります"},
        {ENAMETOOLONG, "名前が長すぎます"},
        {EINVAL, nullptr},
        {EBUSY, nullptr},
        {ENOTDIR, nullptr},
        {EMFILE, nullptr},
    };
    std::set<std::string> japanese;
    for (const auto& c : cases)
        if (c.text) japanese.insert(c.text);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const std::string expected = c.text ? c.text : platform::reasonText(c.err);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(reasonText(c.err), expected);
        // The same words when the number comes as an error code of std::filesystem.
        EXPECT_EQ(reasonText(std::error_code(c.err, std::generic_category())), expected);
        if (!c.text) EXPECT_EQ(japanese.count(reasonText(c.err)), 0u);
    }
    // An error code of no system keeps its own text.
    const std::error_code stream = std::make_error_code(std::io_errc::stream);
    EXPECT_EQ(reasonText(stream), stream.message());
}

// A full card reads as the free-space check says it before the copy.
TEST(ReasonText, NoSpaceInTheWordsOfTheFreeSpaceCheck) {
    TempDir t;
    spit(t / "from" / "a.dat", std::string(10000, 'a'));
    const CopyPlan plan = planTreeCopy(realDisk(), t / "from", t / "to");
    FaultyDisk full;
    full.space = FreeSpace{0, 4096};
    NullStatus status;
    try {
        checkFreeSpace(full, plan, "card", status);
        ADD_FAILURE() << "the plan fits in no space";
    } catch (const NotEnoughSpaceError& e) {
        EXPECT_EQ(e.message(), reasonText(ENOSPC));
    }
}

TEST(ReasonText, FailedWritesNameTheirReason) {
    TempDir t;
    const struct {
        const char* name;
        const char* op;  // the step that fails by injection, or nullptr
        fs::path target;
        std::string reason;
    } cases[] = {
        {"no such folder", nullptr, t / "nope" / "a.dat", "(ファイルまたはフォルダが見つかりません)"},
        {"write", "write", t / "a.dat", "(入出力エラーが発生しました)"},
        {"flush", "flush", t / "a.dat", "(入出力エラーが発生しました)"},
        {"rename", "rename", t / "a.dat", "(入出力エラーが発生しました)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* op = c.op;
        FaultyDisk fault([op](std::string_view o, const fs::path&) { return op && o == op; });
        try {
            saveAtomic(fault, c.target, "new contents");
            ADD_FAILURE() << "the save went through";
        } catch (const FileIoError& e) {
            const std::string& subject = e.subject();
            ASSERT_GE(subject.size(), c.reason.size()) << subject;
            EXPECT_EQ(subject.substr(subject.size() - c.reason.size()), c.reason) << subject;
        }
    }
}
