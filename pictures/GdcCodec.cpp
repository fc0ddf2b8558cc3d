#include "pictures/GdcCodec.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>
#include <utility>

#include "common/bytes.h"
#include "common/errors.h"
#include "common/text.h"

#if defined(__SSE2__) || defined(_M_X64)
#define VESK_GDC_SSE2 1
#include <emmintrin.h>
#endif

namespace vesk {

namespace {

// How many of the first `limit` bytes from p (at least 1) equal p[0], counted from the start.
std::size_t runLength(const uint8_t* p, std::size_t limit) {
    const uint8_t v = p[0];
    if (limit < 2 || p[1] != v) return 1;
    std::size_t run = 2;
#ifdef VESK_GDC_SSE2
    // Longer runs (white margins) are measured 16 bytes at a time.
    const __m128i same = _mm_set1_epi8(static_cast<char>(v));
    for (; run + 16 <= limit; run += 16) {
        const int equal = _mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + run)), same));
        if (equal != 0xFFFF) return run + static_cast<std::size_t>(__builtin_ctz(~static_cast<unsigned>(equal)));
    }
#endif
    while (run < limit && p[run] == v) ++run;
    return run;
}

} // namespace

std::string gdcEncode(int width, int height, const uint8_t* indices) {
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Room for the worst case (two bytes per pixel), left uninitialised (every byte used is
    // written); the file is copied out of it at its size.
    std::unique_ptr<uint8_t[]> room(new uint8_t[8 + 2 * n + 1]);
    uint8_t* o = room.get();
    o[4] = static_cast<uint8_t>(width & 0xFF);
    o[5] = static_cast<uint8_t>((width >> 8) & 0xFF);
    o[6] = static_cast<uint8_t>(height & 0xFF);
    o[7] = static_cast<uint8_t>((height >> 8) & 0xFF);
    std::size_t at = 8;
    std::size_t i = 0;
    while (i < n) {
        const uint8_t v = indices[i];
        const std::size_t limit = std::min<std::size_t>(127, n - i);
        const std::size_t run = runLength(indices + i, limit);
        if (run >= 2 || v == 0 || v >= 0x80) {
            o[at++] = static_cast<uint8_t>(0x80 + run);
            o[at++] = v;
        } else {
            o[at++] = v;
        }
        i += run;
    }
    o[at++] = 0;  // end code
    const uint32_t length = static_cast<uint32_t>(at);
    for (int b = 0; b < 4; ++b) o[b] = static_cast<uint8_t>((length >> (8 * b)) & 0xFF);
    return std::string(reinterpret_cast<const char*>(o), at);
}

namespace {

// Walks the codes of a GDC file with every check of the format, handing each pixel run
// (count, index) to emit; returns the width and height. A literal code is a run of one.
template <class Emit>
std::pair<int, int> walkGdc(std::string_view bytes, const std::string& path, Emit&& emit) {
    const ByteReader in(bytes, path);
    const uint32_t length = static_cast<uint32_t>(in.int32(0));
    if (length != bytes.size())
        in.fail("GDC ファイルの長さが一致しません (記録 " + decimal(length) + " バイト、実際 " +
                decimal(static_cast<long long>(bytes.size())) + " バイト)");
    const int width = in.u16(4);
    const int height = in.u16(6);
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Each code yields at most 127 pixels: a header promising more than the file can hold is
    // refused before any pixel memory is taken.
    if (n > 127 * bytes.size()) in.fail("GDC ファイルの画素が幅 × 高さより少なくあります");
    emit.start(n);
    // The codes are read straight from the bytes; every read past the end still goes through
    // the reader, which refuses it.
    const uint8_t* code = reinterpret_cast<const uint8_t*>(bytes.data());
    std::size_t at = 8, filled = 0;
    for (;;) {
        const uint8_t c = at < bytes.size() ? code[at] : in.u8(at);
        ++at;
        if (c == 0) break;
        if (c < 0x80) {
            if (filled == n) in.fail("GDC ファイルの画素が幅 × 高さより多くあります");
            emit.literal(filled++, c);
            continue;
        }
        const std::size_t run = c - 0x80u;
        const uint8_t v = at < bytes.size() ? code[at] : in.u8(at);
        ++at;
        if (run == 0) in.fail("GDC ファイルに長さ 0 の連続があります");
        if (run > n - filled) in.fail("GDC ファイルの画素が幅 × 高さより多くあります");
        emit.run(filled, run, v);
        filled += run;
    }
    if (filled != n) in.fail("GDC ファイルの画素が幅 × 高さより少なくあります");
    if (at != bytes.size()) in.fail("GDC ファイルの終了コードの後にデータがあります");
    return {width, height};
}

} // namespace

GdcPicture gdcDecode(std::string_view bytes, const std::string& path) {
    GdcPicture picture;
    struct Fill {
        std::vector<uint8_t>& out;
        void start(std::size_t n) { out.resize(n); }
        void literal(std::size_t at, uint8_t v) { out[at] = v; }
        void run(std::size_t at, std::size_t count, uint8_t v) { std::memset(out.data() + at, v, count); }
    } fill{picture.indices};
    std::tie(picture.width, picture.height) = walkGdc(bytes, path, fill);
    return picture;
}

GdcSummary gdcScan(std::string_view bytes, const std::string& path) {
    GdcSummary summary;
    struct Count {
        std::size_t& zeros;
        void start(std::size_t) {}
        void literal(std::size_t, uint8_t) {}  // a literal code is never index 0
        void run(std::size_t, std::size_t count, uint8_t v) { zeros += v == 0 ? count : 0; }
    } count{summary.zeroPixels};
    std::tie(summary.width, summary.height) = walkGdc(bytes, path, count);
    return summary;
}

} // namespace vesk
