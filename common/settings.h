#pragma once
// Parameters of a catalog conversion, computed by the conversion run.
#include <filesystem>
#include <string>

namespace vesk {

enum class ConversionType { Both = 0, DataOnly = 1, PicturesOnly = 2 };

struct ConversionSettings {
    std::filesystem::path sourceRoot;        // folder holding CDATA, MDATA, PDATA
    std::string catalogNumber;               // e.g. "12", from C12DEF.TXT
    std::filesystem::path deploymentFolder;  // <chosen folder>/VESK_DS
    ConversionType type = ConversionType::Both;
};

} // namespace vesk
