/*
 * Gives the check and the preview one way to read a card, whether it is a folder on disk or a map
 * in memory. The paths that list returns as keys are the ones read and shown accept. On disk, a
 * folder that cannot be walked is noted in the listing and the walk goes on, while a file that
 * cannot be opened makes read throw.
 */
#include "cardcheck/CardFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "common/ErrorText.h"
#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/PathText.h"

namespace vesk {

namespace fs = std::filesystem;

CardFiles::Listing DiskCard::list() const {
    Listing listing;
    // The empty path stands for the root itself. Folders wait on this stack instead of being
    // walked by recursion, and the order they are met in does not matter because the map sorts the
    // files.
    std::vector<fs::path> pending{fs::path()};
    while (!pending.empty()) {
        const fs::path folder = pending.back();
        pending.pop_back();
        std::error_code ec;
        fs::directory_iterator it(root_ / folder, ec);
        // An error on opening or on advancing ends this folder's loop with ec still set, so it is
        // reported below. Files met before the error stay in the listing.
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const fs::path relative = folder / it->path().filename();
            std::error_code typeError;
            // Links are followed, as the handheld's file system has none of its own.
            if (it->is_directory(typeError)) {
                pending.push_back(relative);
            } else {
                std::error_code sizeError;
                // A file whose size cannot be had is still listed, with size 0, so that it counts
                // as present.
                const uintmax_t size = it->file_size(sizeError);
                listing.files[relative.generic_string()] = sizeError ? 0 : size;
            }
        }
        if (ec) listing.unreadable.emplace_back(folder.generic_string(), reasonText(ec));
    }
    return listing;
}

std::string DiskCard::read(const std::string& relative, std::size_t limit) const {
    const fs::path path = root_ / pathFromText(relative);
    if (limit == SIZE_MAX) return readFile(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // The stream does not say why it failed to open, so existence is tested afterwards to
        // choose the exception.
        std::error_code ec;
        if (!fs::exists(path, ec)) throw FileNotFoundError(pathText(path));
        throw FileIoError("ファイルを読み込めません", pathText(path));
    }
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    // A file shorter than the limit fills only part of the buffer: a 3-byte file read with limit 4
    // returns 3 bytes, so callers must check the length.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::string DiskCard::shown(const std::string& relative) const { return pathText(root_ / pathFromText(relative)); }

CardFiles::Listing MemoryCard::list() const {
    Listing listing;
    for (const auto& [name, bytes] : files) listing.files[name] = bytes.size();
    return listing;
}

std::string MemoryCard::read(const std::string& relative, std::size_t limit) const {
    const auto it = files.find(relative);
    if (it == files.end()) throw FileNotFoundError(relative);
    return it->second.substr(0, limit);
}

} // namespace vesk
