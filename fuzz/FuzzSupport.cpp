/*
 * Cuts one fuzz input into views of its parts, and manages a per-process folder of real files that
 * is emptied on construction and removed at normal exit.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace vesk::fuzz {

// The parts point into data. There is at least one, possibly empty, so parts[0] exists even for
// empty input.
std::vector<std::string_view> splitParts(const uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (parts.size() + 1 < count) {
        const std::size_t cut = rest.find(kPartSeparator);
        if (cut == std::string_view::npos) break;
        parts.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    parts.push_back(rest);
    return parts;
}

namespace {
fs::path scratchBase() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec)) return "/dev/shm";
    return fs::temp_directory_path();
}
} // namespace

fs::path memoryRoot() { return fs::path("/vesk-fuzz-memory"); }

Scratch::Scratch() : path_(scratchBase() / ("vesk-fuzz-" + std::to_string(::getpid()))) {
    clear();
    // The folder goes when the process ends normally; a crash leaves it for inspection.
    static const fs::path toRemove = path_;
    // atexit takes a function without captures, hence the static path; constructed before this
    // registration, it is destroyed only after the handler has run.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(toRemove, ec);
    });
}

void Scratch::clear() {
    // A failed removal is ignored, but create_directories throws when it fails.
    std::error_code ec;
    fs::remove_all(path_, ec);
    fs::create_directories(path_);
}

void Scratch::put(const std::string& rel, std::string_view bytes) const {
    const fs::path p = path_ / rel;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace vesk::fuzz
