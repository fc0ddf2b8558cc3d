#pragma once
// The files of one source folder (folders and other entries are left out: a folder named
// like a picture is no picture), listed once, for many case-insensitive lookups: catalog
// discs mounted on Linux may show 0002.PNG or mdata. An exact-case name is preferred, then
// the first case-insensitive match in byte order of the name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace vesk {

class SourceIndex {
public:
    // Lists dir (nothing when it does not exist). A folder that exists but cannot be listed
    // throws FileIoError "フォルダの内容を読み込めません" naming it.
    explicit SourceIndex(const std::filesystem::path& dir);

    // The real path of name in the folder, or nothing.
    std::optional<std::filesystem::path> find(std::string_view name) const;

private:
    std::filesystem::path dir_;
    std::unordered_set<std::string> exact_;
    std::unordered_map<std::string, std::string> folded_;  // lower-case -> first name in byte order
};

} // namespace vesk
