#pragma once
// The files of a card tree as the check and the preview read them: every file below the
// tree's root with its size, and the bytes of one file. DiskCard reads a VESK_DS folder;
// MemoryCard holds the files in memory (fuzzing and tests).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vesk {

class CardFiles {
public:
    struct Listing {
        std::map<std::string, uint64_t> files;  // relative path ("CDATA/DEF.dat") -> size
        // Folders that could not be listed, with the reason (relative path, reason).
        std::vector<std::pair<std::string, std::string>> unreadable;
    };

    virtual ~CardFiles() = default;
    // Every file below the root, recursively, by relative path with '/' separators.
    virtual Listing list() const = 0;
    // The bytes of a file, at most `limit` of them from its start. Missing: FileNotFoundError;
    // unreadable: FileIoError.
    virtual std::string read(const std::string& relative, std::size_t limit = SIZE_MAX) const = 0;
    // Text of a file's path for messages.
    virtual std::string shown(const std::string& relative) const = 0;
};

class DiskCard : public CardFiles {
public:
    explicit DiskCard(std::filesystem::path root) : root_(std::move(root)) {}
    Listing list() const override;
    std::string read(const std::string& relative, std::size_t limit = SIZE_MAX) const override;
    std::string shown(const std::string& relative) const override;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

class MemoryCard : public CardFiles {
public:
    std::map<std::string, std::string> files;  // relative path -> bytes
    Listing list() const override;
    std::string read(const std::string& relative, std::size_t limit = SIZE_MAX) const override;
    std::string shown(const std::string& relative) const override { return relative; }
};

} // namespace vesk
