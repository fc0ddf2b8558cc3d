#include "PngWrite.h"

#include <spng.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "tests/support/TestSupport.h"

namespace vesk::test {

namespace {
std::string encode(int width, int height, const void* pixels, std::size_t size, uint8_t colourType) {
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = colourType;
    spng_set_ihdr(ctx.get(), &ihdr);
    int r = spng_encode_image(ctx.get(), pixels, size, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    if (r) throw std::runtime_error(std::string("spng encode: ") + spng_strerror(r));
    std::size_t len = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &len, &r);
    if (!buffer) throw std::runtime_error(std::string("spng buffer: ") + spng_strerror(r));
    std::string out(static_cast<const char*>(buffer), len);
    std::free(buffer);
    return out;
}
} // namespace

std::string pngOf(const RgbPicture& picture) {
    return encode(picture.width, picture.height, picture.rgb.data(), picture.rgb.size(), SPNG_COLOR_TYPE_TRUECOLOR);
}

std::string pngOfGrey(int width, int height, const std::vector<uint8_t>& grey) {
    return encode(width, height, grey.data(), grey.size(), SPNG_COLOR_TYPE_GRAYSCALE);
}

std::string pngOfRgba(int width, int height, const std::vector<uint8_t>& rgba) {
    return encode(width, height, rgba.data(), rgba.size(), SPNG_COLOR_TYPE_TRUECOLOR_ALPHA);
}

void writePng(const std::filesystem::path& path, const RgbPicture& picture) { spit(path, pngOf(picture)); }

RgbPicture filled(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    RgbPicture p = RgbPicture::white(width, height);
    for (std::size_t i = 0; i < p.rgb.size(); i += 3) {
        p.rgb[i] = r;
        p.rgb[i + 1] = g;
        p.rgb[i + 2] = b;
    }
    return p;
}

} // namespace vesk::test
