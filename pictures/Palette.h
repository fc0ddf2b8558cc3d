#pragma once
// The shared 15-bit palette of one image conversion job. Colours get their positions in
// the order they are first met (position 0 is never given out); once 255 positions are
// taken, a new colour gets the nearest existing one and is counted as approximated.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/GreyPicture.h"
#include "pictures/RgbPicture.h"

namespace vesk {

// 15-bit colour: red, green, blue shifted right by 3 into bits 0-4, 5-9, 10-14.
inline uint16_t colour15(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint16_t>((r >> 3) | ((g >> 3) << 5) | ((b >> 3) << 10));
}

class Palette {
public:
    static constexpr int kCapacity = 255;

    Palette() { reset(); }

    // Every position 0, no colour assigned, no pixel approximated.
    void reset();

    // The palette index of a colour, assigning the next position to a new colour.
    uint8_t index(uint8_t r, uint8_t g, uint8_t b) { return indexOf15(colour15(r, g, b)); }

    // The same for a 15-bit colour. Constant time: a direct table over all 32768 colours
    // remembers each colour's answer.
    uint8_t indexOf15(uint16_t c) {
        uint16_t v = lookup_[c];
        if (v == 0) v = resolve(c);
        approximated_ += v >> 8;
        return static_cast<uint8_t>(v);
    }

    // Indices of n pixels of 8-bit RGB (3 bytes each) into out.
    void indexPixels(const uint8_t* rgb, std::size_t n, uint8_t* out);
    // The same for n grey pixels (1 byte each, the value in all three channels).
    void indexGreyPixels(const uint8_t* grey, std::size_t n, uint8_t* out);

    int count() const { return count_; }
    uint16_t colourAt(int position) const { return table_[static_cast<std::size_t>(position)]; }
    // Number of pixels given the index of a nearest colour because the palette was full.
    uint64_t approximated() const { return approximated_; }

    // Palette.pal: 256 little-endian 16-bit entries.
    std::string fileBytes() const;

private:
    // Looks a colour up the slow way (first time it is met) and remembers the answer in the
    // direct table: low byte the index, bit 8 set when it was approximated.
    uint16_t resolve(uint16_t c);
    // Indices of n pixels whose 15-bit colours colourOf(i) gives.
    template <class ColourOf>
    void indexEach(std::size_t n, uint8_t* out, ColourOf colourOf);
    uint8_t nearest(uint16_t c) const;

    std::array<uint16_t, 256> table_{};
    int count_ = 0;
    std::vector<uint16_t> lookup_;  // 32768 entries, 0 = colour not met yet
    uint64_t approximated_ = 0;
};

// Palette indices of every pixel, rows top to bottom, each row left to right.
std::vector<uint8_t> indexGrid(const RgbPicture& picture, Palette& palette);
std::vector<uint8_t> indexGrid(const GreyPicture& picture, Palette& palette);

} // namespace vesk
