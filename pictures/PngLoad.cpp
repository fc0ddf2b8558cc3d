#include "pictures/PngLoad.h"

#include <libdeflate.h>
#include <spng.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "common/errors.h"
#include "common/AtomicFiles.h"
#include "common/PathText.h"
#include "common/text.h"
#include "pictures/PngUnfilter.h"

namespace vesk {

namespace {

// Limits on ancillary chunks (text, ICC profiles, ...): no single chunk nor all stored ones
// together may make the decoder hold more than this.
constexpr std::size_t kChunkSizeLimit = 64u << 20;
constexpr std::size_t kChunkCacheLimit = 64u << 20;

struct CtxFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// A libspng decoder with this program's limits and checksum rules; null when out of memory.
std::unique_ptr<spng_ctx, CtxFree> newDecoder() {
    std::unique_ptr<spng_ctx, CtxFree> holder(spng_ctx_new(0));
    if (spng_ctx* ctx = holder.get()) {
        spng_set_image_limits(ctx, kPngMaxSide, kPngMaxSide);
        spng_set_chunk_limits(ctx, kChunkSizeLimit, kChunkCacheLimit);
        // Critical chunks with a wrong checksum are refused (libspng's default); ancillary
        // ones too, since a damaged file should not be half trusted.
        spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    }
    return holder;
}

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

// The fast path, for the common pictures: 8-bit samples, not interlaced, the image data
// in one run of chunks followed by the end chunk and nothing else. libspng still reads and
// checks the header and every chunk before the image data; the image data is inflated in
// one call by libdeflate and unfiltered in place. Anything else, and anything wrong, is
// left to the libspng path, which then gives its own verdict, so that both paths accept
// the same files with the same pixels and refuse the same files with the same messages.

// Pictures whose inflated image data would pass this go through libspng row by row, so
// that the memory of the job stays bounded.
constexpr std::size_t kFastPathDataLimit = 64u << 20;
// Inflate buffers up to this size are kept by their thread for the next picture.
constexpr std::size_t kKeptBufferLimit = 16u << 20;

uint32_t bigEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// A thread's libdeflate decompressor and buffers, reused from picture to picture.
class Inflater {
public:
    ~Inflater() {
        if (decompressor_) libdeflate_free_decompressor(decompressor_);
    }
    libdeflate_decompressor* decompressor() {
        if (!decompressor_) decompressor_ = libdeflate_alloc_decompressor();
        return decompressor_;
    }
    // Room for n bytes (contents undefined).
    uint8_t* data(std::size_t n) { return reserve(data_, dataSize_, n); }
    uint8_t* joined(std::size_t n) { return reserve(joined_, joinedSize_, n); }
    // Drops buffers too large to keep.
    void trim() {
        if (dataSize_ > kKeptBufferLimit) data_.reset(), dataSize_ = 0;
        if (joinedSize_ > kKeptBufferLimit) joined_.reset(), joinedSize_ = 0;
    }

private:
    static uint8_t* reserve(std::unique_ptr<uint8_t[]>& buffer, std::size_t& size, std::size_t n) {
        if (n > size) {
            buffer.reset();
            size = 0;
            buffer.reset(new uint8_t[n]);
            size = n;
        }
        return buffer.get();
    }
    libdeflate_decompressor* decompressor_ = nullptr;
    std::unique_ptr<uint8_t[]> data_, joined_;
    std::size_t dataSize_ = 0, joinedSize_ = 0;
};

struct TrimOnExit {
    Inflater& inflater;
    ~TrimOnExit() { inflater.trim(); }
};

// The image data of the file: the run of IDAT chunks starting at the first one, each
// chunk's checksum checked, followed by an empty end chunk at the end of the bytes. Spans
// of the chunks' data; false when the file is laid out otherwise.
bool imageDataSpans(std::string_view bytes, std::vector<std::string_view>& spans) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::size_t at = 8;
    bool inRun = false;
    while (bytes.size() - at >= 12) {
        const uint32_t length = bigEndian32(data + at);
        if (length > kChunkSizeLimit || length > bytes.size() - at - 12) return false;
        const uint8_t* type = data + at + 4;
        const bool idat = std::memcmp(type, "IDAT", 4) == 0;
        if (idat || inRun) {
            const uint32_t crc = static_cast<uint32_t>(libdeflate_crc32(0, type, 4 + static_cast<std::size_t>(length)));
            if (crc != bigEndian32(type + 4 + length)) return false;
        }
        if (idat) {
            spans.emplace_back(bytes.substr(at + 8, length));
            inRun = true;
        } else if (inRun) {
            return std::memcmp(type, "IEND", 4) == 0 && length == 0 && at + 12 == bytes.size();
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

// The rows of the unfiltered image data (stride bytes apart, filter byte first) appended to
// the picture (its bytes reserved, not yet there), as libspng's 8-bit grey or RGBA rows
// blended over white would give them. False for what the fast path leaves to libspng
// (palette indices past the palette).
bool convertRows(const spng_ihdr& ihdr, const spng_plte& plte, const spng_trns* trns, const uint8_t* rows,
                 std::size_t stride, GreyOrRgb& out) {
    const uint32_t width = ihdr.width;
    if (auto* grey = std::get_if<GreyPicture>(&out)) {
        for (uint32_t y = 0; y < ihdr.height; ++y) {
            const uint8_t* in = rows + y * stride + 1;
            grey->grey.insert(grey->grey.end(), in, in + width);
        }
        return true;
    }
    std::vector<uint8_t>& pixels = std::get<RgbPicture>(out).rgb;
    if (ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR && !trns) {
        for (uint32_t y = 0; y < ihdr.height; ++y) {
            const uint8_t* in = rows + y * stride + 1;
            pixels.insert(pixels.end(), in, in + static_cast<std::size_t>(width) * 3);
        }
        return true;
    }
    // Other kinds are converted row by row into a scratch row, then appended.
    thread_local std::vector<uint8_t> scratch;
    scratch.resize(static_cast<std::size_t>(width) * 3);
    uint8_t table[3 * 256] = {};
    if (ihdr.color_type == SPNG_COLOR_TYPE_INDEXED) {
        // The palette blended over white once; indices past it are left to libspng.
        uint8_t rgba[4 * 256];
        for (uint32_t i = 0; i < plte.n_entries; ++i) {
            rgba[4 * i] = plte.entries[i].red;
            rgba[4 * i + 1] = plte.entries[i].green;
            rgba[4 * i + 2] = plte.entries[i].blue;
            rgba[4 * i + 3] = trns && i < trns->n_type3_entries ? trns->type3_alpha[i] : 255;
        }
        blendRow(rgba, table, plte.n_entries);
    }
    for (uint32_t y = 0; y < ihdr.height; ++y) {
        const uint8_t* in = rows + y * stride + 1;
        uint8_t* rgb = scratch.data();
        switch (ihdr.color_type) {
            case SPNG_COLOR_TYPE_GRAYSCALE: {  // with a transparent grey
                const unsigned key = trns->gray;
                for (uint32_t x = 0; x < width; ++x, rgb += 3) rgb[0] = rgb[1] = rgb[2] = in[x] == key ? 255 : in[x];
                break;
            }
            case SPNG_COLOR_TYPE_TRUECOLOR:  // with a transparent colour
                std::memcpy(rgb, in, static_cast<std::size_t>(width) * 3);
                for (uint32_t x = 0; x < width; ++x, rgb += 3)
                    if (rgb[0] == trns->red && rgb[1] == trns->green && rgb[2] == trns->blue) rgb[0] = rgb[1] = rgb[2] = 255;
                break;
            case SPNG_COLOR_TYPE_INDEXED: {
                unsigned largest = 0;
                for (uint32_t x = 0; x < width; ++x, rgb += 3) {
                    const unsigned index = in[x];
                    largest = index > largest ? index : largest;
                    std::memcpy(rgb, table + 3 * index, 3);
                }
                if (largest >= plte.n_entries) return false;
                break;
            }
            case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
                for (uint32_t x = 0; x < width; ++x, in += 2, rgb += 3) {
                    const unsigned a = in[1];
                    rgb[0] = rgb[1] = rgb[2] = a == 255 ? in[0] : blendOverWhite(in[0], a);
                }
                break;
            case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA: blendRow(in, rgb, width); break;
            default: return false;
        }
        pixels.insert(pixels.end(), scratch.begin(), scratch.end());
    }
    return true;
}

std::optional<GreyOrRgb> decodeFast(std::string_view bytes) {
    std::unique_ptr<spng_ctx, CtxFree> holder = newDecoder();
    spng_ctx* ctx = holder.get();
    if (!ctx || spng_set_png_buffer(ctx, bytes.data(), bytes.size())) return std::nullopt;
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx, &ihdr)) return std::nullopt;
    // The size limits first: nothing is allocated for a picture past them.
    const uint64_t pixels = static_cast<uint64_t>(ihdr.width) * ihdr.height;
    if (ihdr.width > kPngMaxSide || ihdr.height > kPngMaxSide || pixels > kPngMaxPixels) return std::nullopt;
    if (ihdr.bit_depth != 8 || ihdr.interlace_method != 0) return std::nullopt;
    unsigned channels = 0;
    switch (ihdr.color_type) {
        case SPNG_COLOR_TYPE_GRAYSCALE: channels = 1; break;
        case SPNG_COLOR_TYPE_TRUECOLOR: channels = 3; break;
        case SPNG_COLOR_TYPE_INDEXED: channels = 1; break;
        case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA: channels = 2; break;
        case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA: channels = 4; break;
        default: return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(ihdr.width) * channels;
    const std::size_t stride = rowBytes + 1;
    const std::size_t dataSize = stride * ihdr.height;
    if (dataSize > kFastPathDataLimit) return std::nullopt;

    // Reading the transparency reads and checks every chunk before the image data.
    spng_trns trns{};
    int r = spng_get_trns(ctx, &trns);
    if (r && r != SPNG_ECHUNKAVAIL) return std::nullopt;
    const bool hasTrns = r == 0;
    spng_plte plte{};
    if (ihdr.color_type == SPNG_COLOR_TYPE_INDEXED) {
        if (spng_get_plte(ctx, &plte) || plte.n_entries == 0 || plte.n_entries > 256) return std::nullopt;
        if (hasTrns && trns.n_type3_entries > plte.n_entries) return std::nullopt;
    } else if (hasTrns) {
        // A colour key past 8 bits, or transparency where the pixels have alpha: libspng's.
        if (ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE && trns.gray > 255) return std::nullopt;
        if (ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR && (trns.red > 255 || trns.green > 255 || trns.blue > 255))
            return std::nullopt;
        if (ihdr.color_type != SPNG_COLOR_TYPE_GRAYSCALE && ihdr.color_type != SPNG_COLOR_TYPE_TRUECOLOR)
            return std::nullopt;
    }

    thread_local std::vector<std::string_view> spans;
    spans.clear();
    if (!imageDataSpans(bytes, spans) || spans.empty()) return std::nullopt;

    thread_local Inflater inflater;
    TrimOnExit trim{inflater};
    libdeflate_decompressor* decompressor = inflater.decompressor();
    if (!decompressor) return std::nullopt;
    std::string_view stream = spans.front();
    if (spans.size() > 1) {
        std::size_t total = 0;
        for (std::string_view s : spans) total += s.size();
        uint8_t* joined = inflater.joined(total);
        std::size_t at = 0;
        for (std::string_view s : spans) {
            if (!s.empty()) std::memcpy(joined + at, s.data(), s.size());
            at += s.size();
        }
        stream = std::string_view(reinterpret_cast<const char*>(joined), total);
    }
    // Exactly the image data the header gives: a stream that ends early or would go on,
    // or leaves bytes over, is libspng's to judge.
    uint8_t* data = inflater.data(dataSize);
    std::size_t consumed = 0;
    if (libdeflate_zlib_decompress_ex(decompressor, stream.data(), stream.size(), data, dataSize, &consumed, nullptr) !=
            LIBDEFLATE_SUCCESS ||
        consumed != stream.size())
        return std::nullopt;

    const unsigned bytesPerPixel = channels;
    for (uint32_t y = 0; y < ihdr.height; ++y) {
        uint8_t* row = data + y * stride;
        if (row[0] > 4) return std::nullopt;
        unfilterRow(row[0], row + 1, y ? row + 1 - stride : nullptr, rowBytes, bytesPerPixel);
    }

    const bool greyOnly = ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE && !hasTrns;
    GreyOrRgb out;
    if (greyOnly) {
        GreyPicture grey;
        grey.width = static_cast<int>(ihdr.width);
        grey.height = static_cast<int>(ihdr.height);
        grey.grey.reserve(static_cast<std::size_t>(pixels));
        out = std::move(grey);
    } else {
        RgbPicture picture;
        picture.width = static_cast<int>(ihdr.width);
        picture.height = static_cast<int>(ihdr.height);
        picture.rgb.reserve(static_cast<std::size_t>(pixels) * 3);
        out = std::move(picture);
    }
    if (!convertRows(ihdr, plte, hasTrns ? &trns : nullptr, data, stride, out)) return std::nullopt;
    return out;
}

} // namespace

GreyOrRgb decodePngWithLibspng(std::string_view bytes, const std::string& path) {
    std::unique_ptr<spng_ctx, CtxFree> holder = newDecoder();
    spng_ctx* ctx = holder.get();
    if (!ctx) throw FormatError("PNG 画像を読み込めません (メモリ不足)", path);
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

GreyOrRgb decodePngKeepingGrey(std::string_view bytes, const std::string& path, PngRoute* route) {
    if (std::optional<GreyOrRgb> fast = decodeFast(bytes)) {
        if (route) *route = PngRoute::Fast;
        return std::move(*fast);
    }
    if (route) *route = PngRoute::Libspng;
    return decodePngWithLibspng(bytes, path);
}

RgbPicture decodePng(std::string_view bytes, const std::string& path) { return rgbOf(decodePngKeepingGrey(bytes, path)); }

GreyOrRgb Png_LoadKeepingGrey(const std::filesystem::path& path) {
    const std::string bytes = readFile(path);
    return decodePngKeepingGrey(bytes, pathText(path));
}

RgbPicture Png_Load(const std::filesystem::path& path) { return rgbOf(Png_LoadKeepingGrey(path)); }

} // namespace vesk
