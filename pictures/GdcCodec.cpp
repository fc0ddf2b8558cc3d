#include "pictures/GdcCodec.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "common/bytes.h"
#include "common/errors.h"
#include "common/text.h"

namespace vesk {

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
        std::size_t run = 1;
        while (run < limit && indices[i + run] == v) ++run;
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

GdcPicture gdcDecode(std::string_view bytes, const std::string& path) {
    const ByteReader in(bytes, path);
    const uint32_t length = static_cast<uint32_t>(in.int32(0));
    if (length != bytes.size())
        in.fail("GDC ファイルの長さが一致しません (記録 " + decimal(length) + " バイト、実際 " +
                decimal(static_cast<long long>(bytes.size())) + " バイト)");
    GdcPicture picture;
    picture.width = in.u16(4);
    picture.height = in.u16(6);
    const std::size_t n = static_cast<std::size_t>(picture.width) * picture.height;
    // Each code yields at most 127 pixels: a header promising more than the file can hold is
    // refused before any pixel memory is taken.
    if (n > 127 * bytes.size()) in.fail("GDC ファイルの画素が幅 × 高さより少なくあります");
    picture.indices.resize(n);
    // The codes are read straight from the bytes; every read past the end still goes through
    // the reader, which refuses it.
    const uint8_t* code = reinterpret_cast<const uint8_t*>(bytes.data());
    uint8_t* out = picture.indices.data();
    std::size_t at = 8, filled = 0;
    for (;;) {
        const uint8_t c = at < bytes.size() ? code[at] : in.u8(at);
        ++at;
        if (c == 0) break;
        if (c < 0x80) {
            if (filled == n) in.fail("GDC ファイルの画素が幅 × 高さより多くあります");
            out[filled++] = c;
            continue;
        }
        const std::size_t run = c - 0x80u;
        const uint8_t v = at < bytes.size() ? code[at] : in.u8(at);
        ++at;
        if (run == 0) in.fail("GDC ファイルに長さ 0 の連続があります");
        if (run > n - filled) in.fail("GDC ファイルの画素が幅 × 高さより多くあります");
        std::memset(out + filled, v, run);
        filled += run;
    }
    if (filled != n) in.fail("GDC ファイルの画素が幅 × 高さより少なくあります");
    if (at != bytes.size()) in.fail("GDC ファイルの終了コードの後にデータがあります");
    return picture;
}

} // namespace vesk
