#pragma once
// Parameters of a catalog conversion, computed by the conversion run.
#include <filesystem>
#include <string>

namespace vesk {

enum class ConversionType { Both = 0, DataOnly = 1, PicturesOnly = 2 };

// The catalog a conversion reads, the one value the run hands to both jobs.
struct CatalogSource {
    std::filesystem::path root;  // folder holding CDATA, MDATA, PDATA
    std::string number;          // e.g. "12", from C12DEF.TXT (the image job does not use it)
};

struct ConversionSettings {
    CatalogSource source;
    std::filesystem::path deploymentFolder;  // <chosen folder>/VESK_DS
    ConversionType type = ConversionType::Both;
};

} // namespace vesk
