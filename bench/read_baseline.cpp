// Reading baseline: reads each file given whole into memory, nothing else.
//
// usage: read_baseline FILE...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    unsigned long long total = 0;
    unsigned checksum = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        // The first file that cannot be opened ends the run with no totals printed; an empty file
        // just adds 0 bytes.
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        total += bytes.size();
        // Samples one byte in 4096, so a 10000-byte file adds bytes 0, 4096 and 8192; printing the
        // sum gives the bytes read a use.
        for (std::size_t at = 0; at < bytes.size(); at += 4096) checksum += static_cast<unsigned char>(bytes[at]);
    }
    std::printf("%d files, %llu bytes, %u\n", argc - 1, total, checksum);
    return 0;
}
