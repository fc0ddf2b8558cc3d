#pragma once
// Helpers shared by the fuzz targets: splitting one input into several files, the root of
// the trees they put on a disk in memory (common/Disk.h's MemoryDisk), a scratch folder of
// real files (/dev/shm when there is one) for what cannot be in memory (the import's folder
// locks), and the silent status sink and prompts the jobs need.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/prompts.h"
#include "common/status.h"

namespace vesk::fuzz {

namespace fs = std::filesystem;

// Byte that separates the files packed into one fuzz input.
inline constexpr char kPartSeparator = '\x1e';

// The input cut at the separator into at most `count` parts (the last one keeps any
// further separators); missing parts are absent from the result.
std::vector<std::string_view> splitParts(const uint8_t* data, std::size_t size, std::size_t count);

// The root of a target's files on its memory disk: a folder of no real disk.
fs::path memoryRoot();

// A scratch folder of this process, made once; clear() empties it.
class Scratch {
public:
    Scratch();
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& rel) const { return path_ / rel; }
    void clear();
    // Writes bytes to scratch/rel, creating the folders on the way.
    void put(const std::string& rel, std::string_view bytes) const;

private:
    fs::path path_;
};

class SilentPrompts : public Prompts {
public:
    void beep() override {}
    bool confirm(const std::string&, const std::string&) override { return true; }
    void message(MessageIcon, const std::string&, const std::string&, MessageButtons) override {}
};

} // namespace vesk::fuzz
