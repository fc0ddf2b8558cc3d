#pragma once
// A catalog text file as an in-memory table of rows of Shift-JIS byte cells.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/fields.h"

namespace vesk {

// One row: its cells in one string, a tab between each two, and where each cell ends, so
// that a row costs few allocations however many cells it has (a circle file has tens of
// thousands of rows of some thirty cells), and a line's fields are copied in one piece.
// The first cells keep their end offsets; a row longer than that (a line of nothing but
// tabs) keeps one byte a cell beyond them, with a start offset every so many cells.
class CatalogRow {
public:
    CatalogRow() = default;
    explicit CatalogRow(const std::vector<std::string>& cells);
    CatalogRow(const CatalogRow& other);
    CatalogRow& operator=(const CatalogRow& other);
    CatalogRow(CatalogRow&&) noexcept = default;
    CatalogRow& operator=(CatalogRow&&) noexcept = default;

    std::string number;  // decimal 0-based position among the data rows

    // How many cells the row has; field 0 = section name (when one was read), ...
    std::size_t size() const { return ends_.size() + (far_ ? far_->lengths.size() : 0); }
    // Field k; a field beyond the last cell throws ListIndexError(k).
    std::string_view field(std::size_t k) const {
        if (k < ends_.size()) {
            const std::size_t start = k == 0 ? 0 : ends_[k - 1] + 1;
            return std::string_view(text_).substr(start, ends_[k] - start);
        }
        return farField(k);
    }
    // Replaces field k; a field beyond the last cell throws ListIndexError(k).
    void setField(std::size_t k, std::string_view value);
    // Adds a cell after the last one.
    void append(std::string_view cell);
    // Adds the fields of a line, split as SplitFields splits it.
    void appendFields(std::string_view line);
    // Adds the pieces of a catalog line, split as SplitCatalogLine (common/fields.h) splits it.
    void appendLinePieces(std::string_view line);
    // Fields first..last joined by tabs; a field beyond the last cell throws
    // ListIndexError with the first missing field.
    std::string_view joined(std::size_t first, std::size_t last) const;
    // Room for cells of `bytes` bytes in all and `count` cells, before appending them.
    void reserve(std::size_t bytes, std::size_t count);
    // The bytes of every cell and the tabs between them.
    std::size_t byteCount() const { return text_.size(); }
    // Every cell as its own string.
    std::vector<std::string> cells() const;

private:
    static constexpr std::size_t kNearCells = 64;    // cells with their own end offset
    static constexpr std::size_t kMarkEvery = 64;    // far cells between two start offsets
    static constexpr std::uint8_t kLongCell = 255;   // length byte of a cell in longCells

    struct Span {
        std::size_t start, end;
    };
    Span span(std::size_t k) const;  // where cell k lies in text_; k < size()
    std::string_view farField(std::size_t k) const;
    std::size_t farLength(std::size_t j) const;
    void setFarLength(std::size_t j, std::size_t length);
    void addCell(std::size_t start, std::size_t end);
    void separate();
    [[noreturn]] static void outOfRange(std::size_t k);

    // The cells after the first kNearCells, in a row that has any.
    struct FarCells {
        std::vector<std::uint8_t> lengths;                            // kLongCell: in longCells
        std::vector<std::pair<std::size_t, std::size_t>> longCells;  // far cell, length; in order
        std::vector<std::size_t> starts;                             // of far cell 0, kMarkEvery, ...
    };
    FarCells& far();

    std::string text_;
    std::vector<std::size_t> ends_;  // ends of the first kNearCells cells
    std::unique_ptr<FarCells> far_;
};

using CatalogTable = std::vector<CatalogRow>;

// Whether field 0 of the row names the section (compared as sectionIs compares).
bool inSection(const CatalogRow& row, std::string_view section);

} // namespace vesk
