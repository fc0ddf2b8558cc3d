// Every file a conversion of the sample catalog leaves in the work tree and on the card is
// named by a description of cardformat/DataTreeNames.h, with its size; so no writer adds a
// file the clearing of converted parts and the card check do not know.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "cardformat/DataTreeNames.h"
#include "catalog/ConversionRun.h"
#include "catalog/ConvertedParts.h"
#include "common/bytes.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

// Relative name ('/' separators) -> bytes of every file below root.
std::map<std::string, std::string> filesBelow(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& [name, bytes] : test::snapshot(root)) files.emplace(name, bytes);
    return files;
}

// The faults of one tree: files no description names, sizes that differ from their
// description, files a conversion wrote that the clearing would not remove.
std::vector<std::string> faultsOf(const std::map<std::string, std::string>& files, std::set<const TreeFile*>& seen) {
    std::vector<std::string> faults;
    for (const auto& [name, bytes] : files) {
        const TreeFile* file = describedFile(name);
        if (!file) {
            faults.push_back(name + ": no description names it");
            continue;
        }
        seen.insert(file);
        if (file->size != 0 && bytes.size() != file->size)
            faults.push_back(name + ": " + std::to_string(bytes.size()) + " bytes, described " + std::to_string(file->size));
        if (file->recordSize != 0) {
            const std::size_t count = bytes.size() < 2 ? 0 : ByteReader(bytes, name).u16(0);
            if (bytes.size() < 2 + count * file->recordSize || (bytes.size() - 2) % file->recordSize != 0)
                faults.push_back(name + ": " + std::to_string(bytes.size()) + " bytes do not hold records of " +
                                 std::to_string(file->recordSize) + " bytes");
        }
        if (file->part != FilePart::None && !convertsName(ConversionType::Both, name))
            faults.push_back(name + ": written by a conversion, but its clearing does not name it");
        if (file->part == FilePart::None && file != &kLockFile)
            faults.push_back(name + ": no conversion writes it, yet the tree holds it");
    }
    return faults;
}

TEST(DataTreeDescription, EveryFileOfAConvertedSampleIsDescribed) {
    test::TempDir dir;
    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    const fs::path source = dir / "source", dest = dir / "card", workRoot = dir / "program" / "DATA";
    fs::copy(test::sourceDir() / "samples" / "catalog", source, fs::copy_options::recursive);
    ConversionRun run{WorkTree(workRoot), status, prompts, ErrorStyle::Console};
    ASSERT_EQ(run.Run({source, dest, ConversionType::Both}).outcome, RunOutcome::Done);

    std::set<const TreeFile*> seen;
    for (const fs::path& root : {workRoot, dest / "VESK_DS"}) {
        const auto files = filesBelow(root);
        ASSERT_FALSE(files.empty()) << root;
        EXPECT_EQ(faultsOf(files, seen), std::vector<std::string>{}) << root;
    }
    // Both parts were written: every description of a written file names a file of the sample.
    for (const TreeFile* file : kTreeFiles)
        if (file->part != FilePart::None) EXPECT_TRUE(seen.count(file)) << file->folder << "/" << file->name;
}

TEST(DataTreeDescription, AFileNoDescriptionNamesIsFound) {
    // The check above fails on a file a writer adds without its description.
    std::set<const TreeFile*> seen;
    const std::map<std::string, std::string> files = {
        {"CDATA/DEF.dat", std::string(62, '\0')},
        {"CDATA/L_New.dat", "new"},
        {"SYSTEM/Config.dat", "12345"},
        {"SYSTEM/vesk_chk.col", std::string(54, '\0')},
        {"CDATA/L_Genre.dat", std::string("\x02\x00", 2) + std::string(42, 'g')},
    };
    EXPECT_EQ(faultsOf(files, seen),
              (std::vector<std::string>{"CDATA/L_Genre.dat: 44 bytes do not hold records of 42 bytes",
                                        "CDATA/L_New.dat: no description names it",
                                        "SYSTEM/Config.dat: 5 bytes, described 4",
                                        "SYSTEM/vesk_chk.col: no conversion writes it, yet the tree holds it"}));
}

} // namespace
} // namespace vesk
