// Copy baseline of the data conversion: reads the catalog's text files into memory and
// writes as many bytes as a data tree holds, in files of the same sizes (filled from the
// text read), then syncs the file system once, as the deployment copy does.
//
// usage: copy_baseline DATA_TREE OUTDIR TEXT_FILE...
//   DATA_TREE  a converted data tree, whose file sizes are copied
//   OUTDIR     created if missing; the files are written into it flat
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: copy_baseline DATA_TREE OUTDIR TEXT_FILE...\n");
        return 2;
    }
    std::vector<std::uintmax_t> sizes;
    for (const auto& e : fs::recursive_directory_iterator(argv[1]))
        if (e.is_regular_file()) sizes.push_back(e.file_size());

    std::string text;
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (text.empty()) {
        std::fprintf(stderr, "no text read\n");
        return 1;
    }

    const fs::path out = argv[2];
    fs::create_directories(out);
    std::uintmax_t written = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        std::string bytes;
        bytes.reserve(sizes[i]);
        while (bytes.size() < sizes[i]) {
            const std::size_t n = std::min<std::size_t>(sizes[i] - bytes.size(), text.size() - at);
            bytes.append(text, at, n);
            at = (at + n) % text.size();
        }
        std::ofstream file(out / ("file" + std::to_string(i)), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            std::fprintf(stderr, "cannot write into %s\n", argv[2]);
            return 1;
        }
        written += bytes.size();
    }
    const int fd = ::open(out.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
    std::printf("%zu files, %ju bytes read, %ju bytes written\n", sizes.size(), static_cast<std::uintmax_t>(text.size()),
                written);
    return 0;
}
