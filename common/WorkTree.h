#pragma once
// The work tree: the folder where a conversion builds the handheld's data tree before it is
// copied to the card, and where the check list import reads the day tables of the latest
// conversion. Each front end makes one value and hands it to the jobs; nothing below finds
// the work tree by itself.
#include <filesystem>
#include <string>
#include <vector>

namespace vesk {

namespace fs = std::filesystem;

class WorkTree {
public:
    explicit WorkTree(fs::path root) : root_(std::move(root)) {}

    const fs::path& root() const { return root_; }

    // Folders of the tree.
    fs::path cdata() const { return root_ / "CDATA"; }
    fs::path mdata() const { return root_ / "MDATA"; }
    // The circle cuts of day n (1-based).
    fs::path pdata(int day) const { return root_ / ("PDATA" + std::to_string(day)); }
    fs::path dataFull() const { return root_ / "DataFull"; }
    fs::path checkList() const { return root_ / "CheckList"; }
    fs::path system() const { return root_ / "SYSTEM"; }

    // Files read by a later job.
    fs::path dateFile() const { return cdata() / "L_Date.dat"; }
    fs::path dayTopFile() const { return cdata() / "L_DayTop.dat"; }

    // The mark of a data conversion that has not finished: set before the catalog
    // conversion writes the data part, removed once it is written. Never copied to a card.
    fs::path unfinishedMark() const { return root_ / ".vesk-unfinished"; }
    bool lastConversionUnfinished() const;
    // Sets the mark (FileIoError when it cannot be written) and removes it.
    void markConversionUnfinished() const;
    void markConversionFinished() const;

    // The folders a conversion creates before it writes anything, in that order.
    std::vector<fs::path> convertedFolders() const { return {cdata(), mdata(), system(), checkList(), dataFull()}; }

private:
    fs::path root_;
};

// The work tree a front end uses when none is given: DATA/ beside the executable, or the
// user's data folder for an installed copy (defaultWorkTreeRoot in WorkTreeLocation.h).
WorkTree defaultWorkTree(const fs::path& executableFolder);

} // namespace vesk
