#include "pictures/Palette.h"

#include "common/bytes.h"

namespace vesk {

void Palette::reset() {
    table_.fill(0);
    count_ = 0;
    lookup_.assign(32768, 0);
    approximated_ = 0;
}

uint16_t Palette::resolve(uint16_t c) {
    // First meeting of this colour in the job: it cannot be among the assigned positions,
    // since every assigned colour has its table entry.
    uint16_t v;
    if (count_ < kCapacity) {
        ++count_;
        table_[static_cast<std::size_t>(count_)] = c;
        v = static_cast<uint16_t>(count_);
    } else {
        // The palette no longer changes, so the nearest colour stays the answer.
        v = static_cast<uint16_t>(0x100 | nearest(c));
    }
    lookup_[c] = v;
    return v;
}

uint8_t Palette::nearest(uint16_t c) const {
    const int r = c & 31, g = (c >> 5) & 31, b = (c >> 10) & 31;
    int best = 1;
    int bestDistance = -1;
    for (int i = 1; i <= count_; ++i) {
        const uint16_t p = table_[static_cast<std::size_t>(i)];
        const int dr = r - (p & 31), dg = g - ((p >> 5) & 31), db = b - ((p >> 10) & 31);
        const int d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

std::string Palette::fileBytes() const {
    ByteBuffer out;
    for (uint16_t entry : table_) out.u16(entry);
    return out.data();
}

template <class ColourOf>
void Palette::indexEach(std::size_t n, uint8_t* out, ColourOf colourOf) {
    // The table and the count are kept in locals: stores through out could otherwise make
    // the compiler reload them for every pixel.
    const uint16_t* table = lookup_.data();
    uint64_t approximated = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const uint16_t c = colourOf(i);
        uint16_t v = table[c];
        if (v == 0) v = resolve(c);
        approximated += v >> 8;
        out[i] = static_cast<uint8_t>(v);
    }
    approximated_ += approximated;
}

void Palette::indexPixels(const uint8_t* rgb, std::size_t n, uint8_t* out) {
    indexEach(n, out, [rgb](std::size_t i) { return colour15(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]); });
}

void Palette::indexGreyPixels(const uint8_t* grey, std::size_t n, uint8_t* out) {
    // A grey picture has at most 256 colours: their answers are kept by grey value, taken
    // from the direct table (and given out there) the first time each value is met.
    uint16_t byGrey[256] = {};
    uint64_t approximated = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t g = grey[i];
        uint16_t v = byGrey[g];
        if (v == 0) {
            const uint16_t c = colour15(g, g, g);
            v = lookup_[c];
            if (v == 0) v = resolve(c);
            byGrey[g] = v;
        }
        approximated += v >> 8;
        out[i] = static_cast<uint8_t>(v);
    }
    approximated_ += approximated;
}

std::vector<uint8_t> indexGrid(const RgbPicture& picture, Palette& palette) {
    const std::size_t n = static_cast<std::size_t>(picture.width) * picture.height;
    std::vector<uint8_t> grid(n);
    palette.indexPixels(picture.rgb.data(), n, grid.data());
    return grid;
}

std::vector<uint8_t> indexGrid(const GreyPicture& picture, Palette& palette) {
    const std::size_t n = static_cast<std::size_t>(picture.width) * picture.height;
    std::vector<uint8_t> grid(n);
    palette.indexGreyPixels(picture.grey.data(), n, grid.data());
    return grid;
}

} // namespace vesk
