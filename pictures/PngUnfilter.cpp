#include "pictures/PngUnfilter.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define VESK_UNFILTER_SSE2 1
#include <emmintrin.h>
#endif

namespace vesk {

namespace {

inline uint8_t paethPredictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    if (pb <= pc) return static_cast<uint8_t>(b);
    return static_cast<uint8_t>(c);
}

#ifdef VESK_UNFILTER_SSE2

// Average and Paeth along one channel: bytes step bytes apart from row[0].
void averageChannel(uint8_t* row, const uint8_t* prev, std::size_t bytes, std::size_t step) {
    unsigned a = 0;
    for (std::size_t i = 0; i < bytes; i += step) {
        a = (row[i] + ((a + prev[i]) >> 1)) & 0xFF;
        row[i] = static_cast<uint8_t>(a);
    }
}

void paethChannel(uint8_t* row, const uint8_t* prev, std::size_t bytes, std::size_t step) {
    int a = 0, c = 0;
    for (std::size_t i = 0; i < bytes; i += step) {
        const int b = prev[i];
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        const int predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        a = (row[i] + predictor) & 0xFF;
        row[i] = static_cast<uint8_t>(a);
        c = b;
    }
}

// One pixel of Bpp (3 or 4) bytes into the low lanes; the size is a constant so that the
// copies become plain moves.
template <unsigned Bpp>
inline __m128i loadPixel(const uint8_t* p) {
    uint32_t v = 0;
    std::memcpy(&v, p, Bpp);
    return _mm_cvtsi32_si128(static_cast<int>(v));
}

template <unsigned Bpp>
inline void storePixel(uint8_t* p, __m128i x) {
    const uint32_t v = static_cast<uint32_t>(_mm_cvtsi128_si32(x));
    std::memcpy(p, &v, Bpp);
}

void upSse2(uint8_t* row, const uint8_t* prev, std::size_t bytes) {
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(x, b));
    }
    for (; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + prev[i]);
}

// Sub as a running sum over 16 bytes at a time: each block's prefix sum by shifted adds,
// plus the last pixel of the block before, broadcast.
template <unsigned Bpp>
void subPrefixSse2(uint8_t* row, std::size_t bytes) {
    __m128i carry = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        if (Bpp == 1) x = _mm_add_epi8(x, _mm_slli_si128(x, 1));
        if (Bpp <= 2) x = _mm_add_epi8(x, _mm_slli_si128(x, 2));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 4));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 8));
        x = _mm_add_epi8(x, carry);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), x);
        // The block's last pixel in every lane, kept in registers.
        if (Bpp == 1) {
            carry = _mm_shuffle_epi32(_mm_shufflehi_epi16(_mm_unpackhi_epi8(x, x), 0xFF), 0xFF);
        } else if (Bpp == 2) {
            carry = _mm_shuffle_epi32(_mm_shufflehi_epi16(x, 0xFF), 0xFF);
        } else {
            carry = _mm_shuffle_epi32(x, 0xFF);
        }
    }
    for (; i < bytes; ++i)
        if (i >= Bpp) row[i] = static_cast<uint8_t>(row[i] + row[i - Bpp]);
}

// Sub, Average and Paeth one pixel (3 or 4 bytes) at a time.
template <unsigned Bpp>
void subPixelsSse2(uint8_t* row, std::size_t bytes) {
    __m128i a = _mm_setzero_si128();
    for (std::size_t i = 0; i + Bpp <= bytes; i += Bpp) {
        a = _mm_add_epi8(loadPixel<Bpp>(row + i), a);
        storePixel<Bpp>(row + i, a);
    }
}

template <unsigned Bpp>
void averageSse2(uint8_t* row, const uint8_t* prev, std::size_t bytes) {
    const __m128i one = _mm_set1_epi8(1);
    __m128i a = _mm_setzero_si128();
    for (std::size_t i = 0; i + Bpp <= bytes; i += Bpp) {
        const __m128i b = loadPixel<Bpp>(prev + i);
        // (a + b) div 2: the rounded-up average less the odd bit.
        const __m128i avg = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
        a = _mm_add_epi8(loadPixel<Bpp>(row + i), avg);
        storePixel<Bpp>(row + i, a);
    }
}

inline __m128i absEpi16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }

template <unsigned Bpp>
void paethSse2(uint8_t* row, const uint8_t* prev, std::size_t bytes) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero;  // left, 16-bit lanes
    __m128i c = zero;  // above left
    for (std::size_t i = 0; i + Bpp <= bytes; i += Bpp) {
        const __m128i b = _mm_unpacklo_epi8(loadPixel<Bpp>(prev + i), zero);
        // With p = a + b - c: |p - a| = |b - c|, |p - b| = |a - c|, |p - c| = |a + b - 2c|.
        const __m128i pa = absEpi16(_mm_sub_epi16(b, c));
        const __m128i pb = absEpi16(_mm_sub_epi16(a, c));
        const __m128i pc = absEpi16(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
        const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
        const __m128i notB = _mm_cmpgt_epi16(pb, pc);
        const __m128i bOrC = _mm_or_si128(_mm_andnot_si128(notB, b), _mm_and_si128(notB, c));
        const __m128i pred = _mm_or_si128(_mm_andnot_si128(notA, a), _mm_and_si128(notA, bOrC));
        const __m128i x = _mm_add_epi8(loadPixel<Bpp>(row + i), _mm_packus_epi16(pred, zero));
        storePixel<Bpp>(row + i, x);
        a = _mm_unpacklo_epi8(x, zero);
        c = b;
    }
}

#endif

} // namespace

void unfilterRowPlain(unsigned filter, uint8_t* row, const uint8_t* prev, std::size_t bytes, unsigned bpp) {
    for (std::size_t i = 0; i < bytes; ++i) {
        const int a = i >= bpp ? row[i - bpp] : 0;
        const int b = prev ? prev[i] : 0;
        const int c = prev && i >= bpp ? prev[i - bpp] : 0;
        int predictor = 0;
        switch (filter) {
            case 1: predictor = a; break;
            case 2: predictor = b; break;
            case 3: predictor = (a + b) / 2; break;
            case 4: predictor = paethPredictor(a, b, c); break;
            default: return;
        }
        row[i] = static_cast<uint8_t>(row[i] + predictor);
    }
}

void unfilterRow(unsigned filter, uint8_t* row, const uint8_t* prev, std::size_t bytes, unsigned bpp) {
    if (filter == 0) return;
    // Above the first row is a row of zeros: Up changes nothing and Paeth predicts the left
    // byte, as Sub does.
    if (!prev) {
        if (filter == 2) return;
        if (filter == 4) filter = 1;
    }
#ifdef VESK_UNFILTER_SSE2
    switch (filter) {
        case 1:
            if (bpp == 1) return subPrefixSse2<1>(row, bytes);
            if (bpp == 2) return subPrefixSse2<2>(row, bytes);
            if (bpp == 4) return subPrefixSse2<4>(row, bytes);
            return subPixelsSse2<3>(row, bytes);
        case 2: return upSse2(row, prev, bytes);
        case 3:
            if (prev && bpp == 3) return averageSse2<3>(row, prev, bytes);
            if (prev && bpp == 4) return averageSse2<4>(row, prev, bytes);
            break;
        case 4:
            if (bpp == 3) return paethSse2<3>(row, prev, bytes);
            if (bpp == 4) return paethSse2<4>(row, prev, bytes);
            break;
        default: return;
    }
    // Average and Paeth of one- and two-byte pixels depend on the byte just written: those
    // stay byte by byte, each channel's left and upper-left bytes carried in registers.
    if (filter == 3 && prev) {
        for (unsigned k = 0; k < bpp; ++k) averageChannel(row + k, prev + k, bytes - k, bpp);
        return;
    }
    if (filter == 4) {
        for (unsigned k = 0; k < bpp; ++k) paethChannel(row + k, prev + k, bytes - k, bpp);
        return;
    }
#endif
    unfilterRowPlain(filter, row, prev, bytes, bpp);
}

} // namespace vesk
