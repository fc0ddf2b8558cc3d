#include "pictures/PngLoad.h"

#include <spng.h>

#include <memory>
#include <vector>

#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"

namespace vesk {

namespace {

// Limits on ancillary chunks (text, ICC profiles, ...): no single chunk nor all stored ones
// together may make the decoder hold more than this.
constexpr std::size_t kChunkSizeLimit = 64u << 20;
constexpr std::size_t kChunkCacheLimit = 64u << 20;

struct CtxFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

[[noreturn]] void refuse(int err, const std::string& path) {
    if (err == SPNG_ECHUNK_LIMITS)
        throw FormatError("PNG 画像を読み込めません (チャンクを展開すると上限の " + decimal(static_cast<long long>(kChunkSizeLimit >> 20)) +
                              " MB を超えます)",
                          path);
    throw FormatError(std::string("PNG 画像を読み込めません (") + spng_strerror(err) + ")", path);
}

[[noreturn]] void tooLarge(uint64_t width, uint64_t height, const std::string& path) {
    std::string size;
    if (width && height) size = decimal(static_cast<long long>(width)) + " × " + decimal(static_cast<long long>(height)) + " 画素、";
    throw FormatError("PNG 画像が大きすぎます (" + size + "幅・高さは " + decimal(kPngMaxSide) +
                          " 画素まで、合計 " + decimal(static_cast<long long>(kPngMaxPixels)) + " 画素まで)",
                      path);
}

// Width and height as the header declares them, for the message when the decoder refused
// them; 0 when the bytes do not hold a header.
uint64_t headerField(std::string_view bytes, std::size_t offset) {
    if (bytes.size() < offset + 4) return 0;
    uint64_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return v;
}

// One row of 8-bit RGBA into 8-bit RGB over white.
void blendRow(const uint8_t* rgba, uint8_t* rgb, uint32_t width) {
    for (uint32_t x = 0; x < width; ++x, rgba += 4, rgb += 3) {
        const unsigned a = rgba[3];
        if (a == 255) {
            rgb[0] = rgba[0];
            rgb[1] = rgba[1];
            rgb[2] = rgba[2];
        } else if (a == 0) {
            rgb[0] = rgb[1] = rgb[2] = 255;
        } else {
            rgb[0] = blendOverWhite(rgba[0], a);
            rgb[1] = blendOverWhite(rgba[1], a);
            rgb[2] = blendOverWhite(rgba[2], a);
        }
    }
}

// Decodes every row into rowAt(y), pass by pass when the image is interlaced (each pass
// puts its pixels into the full-width row), and calls rowDone(y) after each.
template <class RowAt, class RowDone>
void decodeRows(spng_ctx* ctx, std::size_t rowBytes, const std::string& path, RowAt rowAt, RowDone rowDone) {
    for (;;) {
        spng_row_info info{};
        int r = spng_get_row_info(ctx, &info);
        if (r == SPNG_EOI) return;
        if (r) refuse(r, path);
        r = spng_decode_row(ctx, rowAt(info.row_num), rowBytes);
        if (r && r != SPNG_EOI) refuse(r, path);
        rowDone(info.row_num);
        if (r == SPNG_EOI) return;
    }
}

} // namespace

GreyOrRgb decodePngKeepingGrey(std::string_view bytes, const std::string& path) {
    std::unique_ptr<spng_ctx, CtxFree> holder(spng_ctx_new(0));
    spng_ctx* ctx = holder.get();
    if (!ctx) throw FormatError("PNG 画像を読み込めません (メモリ不足)", path);
    spng_set_image_limits(ctx, kPngMaxSide, kPngMaxSide);
    spng_set_chunk_limits(ctx, kChunkSizeLimit, kChunkCacheLimit);
    // Critical chunks with a wrong checksum are refused (libspng's default); ancillary ones
    // too, since a damaged file should not be half trusted.
    spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    int r = spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    if (r) refuse(r, path);

    spng_ihdr ihdr{};
    r = spng_get_ihdr(ctx, &ihdr);
    if (r == SPNG_EUSER_WIDTH || r == SPNG_EUSER_HEIGHT) tooLarge(headerField(bytes, 16), headerField(bytes, 20), path);
    if (r) refuse(r, path);
    const uint64_t pixels = static_cast<uint64_t>(ihdr.width) * ihdr.height;
    if (ihdr.width > kPngMaxSide || ihdr.height > kPngMaxSide || pixels > kPngMaxPixels)
        tooLarge(ihdr.width, ihdr.height, path);

    // Grey pictures without a transparent colour (scanned cut pages) stay one byte per
    // pixel, everything else becomes RGB with the transparency applied.
    // Asking for tRNS reads the chunks before the image data: a refusal there (a chunk
    // past the limits) is reported with its own reason.
    spng_trns trns{};
    bool greyOnly = false;
    if (ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE && ihdr.bit_depth <= 8) {
        r = spng_get_trns(ctx, &trns);
        if (r && r != SPNG_ECHUNKAVAIL) refuse(r, path);
        greyOnly = r == SPNG_ECHUNKAVAIL;
    }
    const int fmt = greyOnly ? SPNG_FMT_G8 : SPNG_FMT_RGBA8;
    r = spng_decode_image(ctx, nullptr, 0, fmt, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
    if (r) refuse(r, path);
    const int width = static_cast<int>(ihdr.width);
    const int height = static_cast<int>(ihdr.height);

    GreyOrRgb decoded;
    if (greyOnly) {
        // Rows are decoded straight into the picture.
        GreyPicture grey;
        grey.width = width;
        grey.height = height;
        grey.grey.resize(static_cast<std::size_t>(pixels));
        decodeRows(ctx, ihdr.width, path, [&](uint32_t y) { return grey.row(static_cast<int>(y)); }, [](uint32_t) {});
        decoded = std::move(grey);
    } else {
        RgbPicture picture;
        picture.width = width;
        picture.height = height;
        picture.rgb.resize(static_cast<std::size_t>(pixels) * 3);
        const std::size_t rowBytes = static_cast<std::size_t>(ihdr.width) * 4;
        if (ihdr.interlace_method == 0) {
            // Rows arrive in order and are blended one by one.
            std::vector<uint8_t> row(rowBytes);
            decodeRows(ctx, rowBytes, path, [&](uint32_t) { return row.data(); },
                       [&](uint32_t y) { blendRow(row.data(), picture.row(static_cast<int>(y)), ihdr.width); });
        } else {
            // Interlaced passes revisit rows, so those are collected whole first.
            std::vector<uint8_t> rows(rowBytes * ihdr.height);
            decodeRows(ctx, rowBytes, path, [&](uint32_t y) { return rows.data() + rowBytes * y; }, [](uint32_t) {});
            for (uint32_t y = 0; y < ihdr.height; ++y)
                blendRow(rows.data() + rowBytes * y, picture.row(static_cast<int>(y)), ihdr.width);
        }
        decoded = std::move(picture);
    }

    // The chunks after the image data: only reading them checks the last image chunk's
    // checksum and the file's proper end.
    r = spng_decode_chunks(ctx);
    if (r) refuse(r, path);
    return decoded;
}

RgbPicture decodePng(std::string_view bytes, const std::string& path) { return rgbOf(decodePngKeepingGrey(bytes, path)); }

GreyOrRgb Png_LoadKeepingGrey(const std::filesystem::path& path) {
    const std::string bytes = readFile(path);
    return decodePngKeepingGrey(bytes, pathText(path));
}

RgbPicture Png_Load(const std::filesystem::path& path) { return rgbOf(Png_LoadKeepingGrey(path)); }

} // namespace vesk
