#pragma once
// The work tree: the folder where a conversion builds the handheld's data tree before it is
// copied to the card, and where the check list import reads the day tables of the latest
// conversion. Each front end makes one value and hands it to the jobs; nothing below finds
// the work tree by itself. Its folders and files are those the data tree's descriptions
// name (DataTreeNames.h).
#include <filesystem>
#include <string>
#include <vector>

#include "common/Disk.h"

#include "cardformat/DataTreeNames.h"

namespace vesk {

namespace fs = std::filesystem;

class WorkTree {
public:
    explicit WorkTree(fs::path root) : root_(std::move(root)) {}

    const fs::path& root() const { return root_; }

    // Folders of the tree.
    fs::path cdata() const { return treeFolder(root_, kCDataFolder); }
    fs::path mdata() const { return treeFolder(root_, kMDataFolder); }
    // The circle cuts of day n (1-based).
    fs::path pdata(int day) const { return treeFolder(root_, kCutFolder, day); }
    fs::path dataFull() const { return treeFolder(root_, kDataFullFolder); }
    fs::path checkList() const { return treeFolder(root_, kCheckListFolder); }
    fs::path system() const { return treeFolder(root_, kSystemFolder); }

    // A file of the tree by its description (with the day of a per-day file).
    fs::path file(const TreeFile& described, int day = 0) const { return treePath(root_, described, day); }
    // Files read by a later job.
    fs::path dateFile() const { return file(kDateFile); }
    fs::path dayTopFile() const { return file(kDayTopFile); }

    // The mark of a data conversion that has not finished: set before the catalog
    // conversion writes the data part, removed once it is written. Never copied to a card.
    fs::path unfinishedMark() const { return file(kUnfinishedMark); }
    // On the disk given (the system's files unless a run hands in its own): whether the
    // mark is there; sets it (FileIoError when it cannot be written) and removes it.
    bool lastConversionUnfinished(Disk& disk = realDisk()) const;
    void markConversionUnfinished(Disk& disk = realDisk()) const;
    void markConversionFinished(Disk& disk = realDisk()) const;

    // The folders a conversion creates before it writes anything, in that order.
    std::vector<fs::path> convertedFolders() const { return {cdata(), mdata(), system(), checkList(), dataFull()}; }

private:
    fs::path root_;
};

// The work tree a front end uses when none is given: DATA/ beside the executable, or the
// user's data folder for an installed copy (defaultWorkTreeRoot in common/WorkTreeLocation.h).
WorkTree defaultWorkTree(const fs::path& executableFolder);

} // namespace vesk
