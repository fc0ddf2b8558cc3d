// Decode-only baseline of the image job: reads each PNG file given and decodes it with
// libspng into 8-bit RGBA in memory, one after the other on one thread, and nothing else.
//
// usage: decode_baseline PNG...
#include <spng.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: decode_baseline PNG...\n");
        return 2;
    }
    unsigned long long pixels = 0;
    unsigned checksum = 0;
    std::vector<unsigned char> rgba;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        spng_ctx* ctx = spng_ctx_new(0);
        std::size_t size = 0;
        int r = spng_set_png_buffer(ctx, bytes.data(), bytes.size());
        if (!r) r = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
        if (!r) {
            rgba.resize(size);
            r = spng_decode_image(ctx, rgba.data(), size, SPNG_FMT_RGBA8, 0);
        }
        spng_ctx_free(ctx);
        if (r) {
            std::fprintf(stderr, "%s: %s\n", argv[i], spng_strerror(r));
            return 1;
        }
        pixels += size / 4;
        checksum += rgba[size / 2];  // keeps the decoding from being optimised away
    }
    std::printf("%d files, %llu pixels, %u\n", argc - 1, pixels, checksum);
    return 0;
}
