#pragma once
// Which catalog a data tree holds: the files that tell one catalog's conversion from
// another's, compared between a card's tree and the work tree. A run that pairs what is on
// the card or in the work tree with something of another catalog is refused before it
// writes (the check list import, a pictures-only conversion).
#include <array>
#include <filesystem>
#include <string>

#include "cardformat/DataTreeNames.h"
#include "cardformat/WorkTree.h"

namespace vesk {

namespace fs = std::filesystem;

// The files that tell catalogs apart.
inline constexpr std::array<const TreeFile*, 3> kCatalogFiles = {&kDefFile, &kDateFile, &kDayTopFile};

// True when the card tree holds one of kCatalogFiles that differs from the work tree's (or
// that the work tree lacks). A file the card lacks is not compared.
bool cardHoldsAnotherCatalog(const fs::path& cardTree, const WorkTree& work, Disk& disk = realDisk());

// The refusals (UTF-8): the work tree's last data conversion did not finish; the card holds
// another catalog's data (the card's folder follows after ": ").
extern const char* const kUnfinishedConversionMessage;
extern const char* const kCardOfAnotherCatalogMessage;

} // namespace vesk
