// The file calls of the platform seam, as the tree copy, the locks and the saves use them:
// the traps each system sets (folder identities, binary files, a rename over a file, text
// as a path) checked on both.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "platform/FileLock.h"
#include "platform/SystemFiles.h"
#include "platform/TextPaths.h"
#include "tests/support/TestSupport.h"

using namespace vesk;
using namespace vesk::platform;

namespace {

// Binary mode keeps Windows from turning "\n" into CR LF. The stream is a temporary that closes at
// the end of the statement, so a caller may rename or open the file straight away.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace

// Identity is compared through sameFile instead of by path text: a folder differs from its child
// and from its sibling, yet equals itself when reached by another spelling.
TEST(SystemFiles, FoldersHaveIdentitiesOfTheirOwn) {
    test::TempDir dir;
    fs::create_directories(dir / "a" / "b");
    fs::create_directories(dir / "c");
    FileFacts a, b, c, again;
    int err = 0;
    ASSERT_TRUE(factsOf(dir / "a", a, err));
    ASSERT_TRUE(factsOf(dir / "a" / "b", b, err));
    ASSERT_TRUE(factsOf(dir / "c", c, err));
    // "c/../a" names the same folder as "a" in other words, and the step through "c" needs that
    // folder to exist.
    ASSERT_TRUE(factsOf(dir.path() / "c" / ".." / "a", again, err));
    EXPECT_TRUE(a.folder && b.folder && c.folder);
    EXPECT_FALSE(a.sameFile(b));
    EXPECT_FALSE(a.sameFile(c));
    EXPECT_FALSE(b.sameFile(c));
    EXPECT_TRUE(a.sameFile(again));
    // Here a is only the out parameter of a failing call, so the comparisons that need its
    // identity stand above.
    EXPECT_FALSE(factsOf(dir / "missing", a, err));
    EXPECT_EQ(err, ENOENT);
}

TEST(SystemFiles, FilesAreBinaryBothWays) {
    test::TempDir dir;
    // The length is given because a string built from the literal alone would end at the NUL, with
    // 6 bytes instead of 8.
    const std::string bytes("A\x1A\r\nB\n\x00\xFF", 8);  // an end-of-file mark, CR LF, NUL
    int err = 0;
    FileHandle out = openFile(dir / "f", OpenFor::NewFile, err);
    ASSERT_NE(out, kNoFile);
    EXPECT_EQ(writeSome(out, bytes.data(), bytes.size(), err), static_cast<long long>(bytes.size()));
    EXPECT_TRUE(flushFile(out, err));
    EXPECT_TRUE(closeWrittenFile(out, err));
    EXPECT_EQ(test::slurp(dir / "f"), bytes);
    EXPECT_TRUE(flushFileAt(dir / "f", err)) << reasonText(err);  // closed, flushed by name
    EXPECT_FALSE(flushFileAt(dir / "missing", err));
    // Each mode must return all 8 bytes in one read although the buffer takes 64, then 0 for the
    // end of the file. A Windows text-mode read would stop at the 0x1A after one byte.
    for (OpenFor use : {OpenFor::Reading, OpenFor::ReadingUncached}) {
        FileHandle in = openFile(dir / "f", use, err);
        ASSERT_NE(in, kNoFile);
        char buffer[64];
        EXPECT_EQ(readSome(in, buffer, sizeof buffer, err), static_cast<long long>(bytes.size()));
        EXPECT_EQ(std::string(buffer, bytes.size()), bytes);
        EXPECT_EQ(readSome(in, buffer, sizeof buffer, err), 0);
        closeFile(in);
    }
    FileFacts facts;
    ASSERT_TRUE(factsOf(dir / "f", facts, err));
    EXPECT_TRUE(facts.regular);
    // A text-mode write on Windows would have put a CR before both line feeds, making 10 bytes of
    // the 8.
    EXPECT_EQ(facts.size, bytes.size());
}

TEST(SystemFiles, NewFileRefusesAnExistingOne) {
    test::TempDir dir;
    writeBytes(dir / "f", "old");
    int err = 0;
    EXPECT_EQ(openFile(dir / "f", OpenFor::NewFile, err), kNoFile);
    EXPECT_EQ(err, EEXIST);
    EXPECT_EQ(openFile(dir / "missing", OpenFor::Reading, err), kNoFile);
    EXPECT_EQ(err, ENOENT);
}

TEST(SystemFiles, RenameReplacesTheTarget) {
    test::TempDir dir;
    writeBytes(dir / "target", "old bytes");
    writeBytes(dir / "new", "new");
    int err = 0;
    ASSERT_TRUE(replaceFile(dir / "new", dir / "target", err)) << reasonText(err);
    EXPECT_EQ(test::slurp(dir / "target"), "new");
    EXPECT_FALSE(fs::exists(dir / "new"));
    // Twice over the same name, as a second conversion does.
    writeBytes(dir / "new", "newer");
    // The first replace used up "new", so it was written afresh for this one.
    ASSERT_TRUE(replaceFile(dir / "new", dir / "target", err)) << reasonText(err);
    EXPECT_EQ(test::slurp(dir / "target"), "newer");
    EXPECT_TRUE(removeFile(dir / "target"));
    // Removing a name that is already gone counts as failure, not as success.
    EXPECT_FALSE(removeFile(dir / "target"));
}

TEST(SystemFiles, LockFileRefusesASecondHolderAndCanBeRemovedWhileHeld) {
    test::TempDir dir;
    const fs::path lockFile = dir / ".vesk-lock";
    int err = 0;
    FileHandle first = openFile(lockFile, OpenFor::Locking, err);
    ASSERT_NE(first, kNoFile);
    // tryLock gives 0 when the lock is taken and an errno number otherwise.
    ASSERT_EQ(tryLock(first, LockKind::Exclusive), 0);
    // Both handles belong to this process, so the lock must go by handle. Locks owned by the
    // process, such as those of POSIX fcntl, would let the second request through.
    FileHandle second = openFile(lockFile, OpenFor::LockingReadOnly, err);
    ASSERT_NE(second, kNoFile);
    EXPECT_EQ(tryLock(second, LockKind::Shared), EWOULDBLOCK);
    EXPECT_EQ(tryLock(second, LockKind::Exclusive), EWOULDBLOCK);
    closeFile(second);
    // The holder removes its lock file before letting go.
    EXPECT_TRUE(removeFile(lockFile));
    closeFile(first);
    // Looked at only after the close, since on Windows the name of a removed file can stay until
    // its last handle is closed.
    EXPECT_FALSE(fs::exists(lockFile));
    // Once let go, the lock is free again.
    first = openFile(lockFile, OpenFor::Locking, err);
    ASSERT_NE(first, kNoFile);
    EXPECT_EQ(tryLock(first, LockKind::Shared), 0);
    second = openFile(lockFile, OpenFor::LockingReadOnly, err);
    ASSERT_NE(second, kNoFile);
    // Two shared holders go together, whereas above the exclusive holder kept even a shared
    // request out.
    EXPECT_EQ(tryLock(second, LockKind::Shared), 0);
    closeFile(second);
    closeFile(first);
}

TEST(SystemFiles, JapaneseNamesAsPathsAndBack) {
    test::TempDir dir;
    const std::string name = "\u30AB\u30BF\u30ED\u30B0";  // カタログ
    const fs::path folder = dir.path() / pathFromUtf8(name);
    ASSERT_TRUE(fs::create_directory(folder));
    writeBytes(folder / pathFromUtf8("\u56F3.txt"), "x");  // 図.txt
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(utf8FromPath(entry.path().filename()));
    // Comparing the whole list shows both that the folder is the only entry and that its name came
    // back byte for byte.
    EXPECT_EQ(names, std::vector<std::string>{name});
    // The separator is the system's own, a backslash on Windows and a slash on Linux, so the text
    // is not normalised to one form.
    EXPECT_EQ(utf8FromPath(folder), utf8FromPath(dir.path()) + std::string(1, fs::path::preferred_separator) + name);
    FileFacts facts;
    int err = 0;
    EXPECT_TRUE(factsOf(folder / pathFromUtf8("\u56F3.txt"), facts, err));
    EXPECT_EQ(facts.size, 1u);
}

TEST(SystemFiles, FreeSpaceOfAFolder) {
    test::TempDir dir;
    std::uintmax_t available = 0, block = 0, total = 0;
    int err = 0;
    ASSERT_TRUE(freeSpace(dir.path(), available, block, total, err)) << reasonText(err);
    EXPECT_GT(available, 0u);
    EXPECT_GT(block, 0u);
    // The three numbers depend on the machine, so only their relation is checked.
    EXPECT_GE(total, available);
    EXPECT_FALSE(freeSpace(dir / "missing", available, block, total, err));
}
