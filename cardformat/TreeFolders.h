#pragma once
// What a chosen folder is, judged the same way by the wizard's hints, the runs and vesk-cli:
// a card's root (it holds the card's tree VESK_DS) or a converted data tree itself. Names
// match in any letter case, as on a FAT card. A folder that cannot be read is neither.
#include <filesystem>
#include <optional>
#include <string_view>

namespace vesk {

namespace fs = std::filesystem;

// The name of the card's tree below the destination a conversion is given.
inline constexpr std::string_view kCardTreeName = "VESK_DS";

// The card's tree inside folder as it is spelled there; nullopt when folder holds none.
std::optional<fs::path> cardTreeIn(const fs::path& folder);

// A card's root: it holds a VESK_DS folder and is no data tree itself (no CDATA).
bool isCardRoot(const fs::path& folder);

// A converted data tree: a folder named VESK_DS, or one that holds CDATA/DEF.dat.
bool isConvertedTree(const fs::path& folder);

} // namespace vesk
