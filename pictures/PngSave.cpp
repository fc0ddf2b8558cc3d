/*
 * Encodes raw 8-bit pixels as a PNG held in memory. The header is set first, then the colour table
 * if there is one, then the whole image in one call, and the finished bytes are copied into a
 * string. Any step that libspng refuses goes through fail, which throws FormatError.
 */
#include "pictures/PngSave.h"

#include <spng.h>

#include <cstdlib>
#include <memory>

#include "common/errors.h"

namespace vesk {

std::string encodePng(int width, int height, PngColour colour, const uint8_t* pixels, const PngPalette* palette,
                      const std::string& what) {
    // The deleter frees the context on every way out, the throw in fail included.
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    const auto fail = [&](const char* step, int r) {
        throw FormatError(std::string("PNG 画像を書き出せません (") + step + ": " + spng_strerror(r) + ")", what);
    };
    if (!ctx) fail("spng_ctx_new", SPNG_EMEM);
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    std::size_t bytesPerPixel = 1;
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    switch (colour) {
    case PngColour::Grey: ihdr.color_type = SPNG_COLOR_TYPE_GRAYSCALE; break;
    case PngColour::Rgb: ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR; bytesPerPixel = 3; break;
    case PngColour::Rgba: ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA; bytesPerPixel = 4; break;
    case PngColour::Indexed: ihdr.color_type = SPNG_COLOR_TYPE_INDEXED; break;
    }
    int r = spng_set_ihdr(ctx.get(), &ihdr);
    if (r) fail("IHDR", r);
    if (colour == PngColour::Indexed) {
        if (!palette) fail("PLTE", SPNG_EINVAL);
        spng_plte plte{};
        // All 256 entries are filled, so every 8-bit index in pixels has a colour.
        plte.n_entries = 256;
        for (std::size_t i = 0; i < 256; ++i)
            plte.entries[i] = {(*palette)[i].red, (*palette)[i].green, (*palette)[i].blue, 255};
        r = spng_set_plte(ctx.get(), &plte);
        if (r) fail("PLTE", r);
    }
    // Widened before multiplying: 40000 x 30000 RGBA is 4,800,000,000 bytes, too many for a 32-bit
    // int.
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel;
    r = spng_encode_image(ctx.get(), pixels, size, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    if (r) fail("encode", r);
    std::size_t length = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &length, &r);
    if (!buffer) fail("buffer", r);
    std::string out(static_cast<const char*>(buffer), length);
    // The caller owns the buffer libspng hands over, which is released with free.
    std::free(buffer);
    return out;
}

} // namespace vesk
