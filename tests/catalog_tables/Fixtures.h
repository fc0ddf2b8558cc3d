#pragma once
// Small builders for the catalog table writer tests: a converter in a temporary program
// folder, rows of hall layout and circle tables, and stored files to read back.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalog/Form_DefMake.h"
#include "tests/support/TestSupport.h"

namespace vesk::test {

// A converter whose work tree lies in a fresh temporary folder with its output folders.
struct Converter {
    Converter();
    TempDir dir;
    RecordingStatus status;
    ScriptedPrompts prompts;
    TDefMake job;
    fs::path cdata() const { return job.workTree().cdata(); }
    fs::path file(const std::string& name) const { return cdata() / name; }
    // Writes L_Block.dat with these names.
    void blocks(const std::vector<std::string>& names) const;
};

// A row with the given cells; its number is its position in the table.
CatalogRow row(std::size_t number, const std::vector<std::string>& cells);

// Hall layout rows: {block, space, x, y, layout}; three empty cells follow.
CatalogTable hallTable(const std::vector<std::vector<std::string>>& rows);

// Definition rows under a section: {section, field 1, field 2, ...}; three empty cells follow.
CatalogTable definitionTable(const std::vector<std::vector<std::string>>& rows);

// A circle row under the section "*ComiketCircle": fields 1..15 with plain defaults
// (page 1, cut position 1, hall 東, block Ａ, space 1, genre 100, short texts), the given
// fields replaced (Shift-JIS bytes), and three empty cells.
CatalogRow circleRow(const std::map<int, std::string>& fields = {});

// A day's main table of circle rows, numbered in order.
CatalogTable circleTable(const std::vector<std::map<int, std::string>>& rows);

// Block names Ａ, Ｂ, Ｃ in Shift-JIS.
std::string blockA();  // Ａ
std::string blockB();  // Ｂ
std::string blockC();  // Ｃ

} // namespace vesk::test
