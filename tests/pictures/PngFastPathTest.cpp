// The PNG decoder's fast path (libdeflate, in-place unfilter) against the libspng path:
// the same pictures, the same verdicts and messages, on the PNG suite and on a generated
// set of every 8-bit colour type, filter, chunk split and damage.
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "common/errors.h"
#include "pictures/PngLoad.h"
#include "pictures/PngUnfilter.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Runs both forms on copies of the same random row and takes the plain one as the reference, which
// the next test pins to values worked by hand. The seed is constant, so a failing case comes back
// on the next run.
TEST(PngUnfilter, FastFormMatchesThePlainOneOnEveryFilterAndPixelSize) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    int checked = 0;
    // At 8 bits a sample, 1 to 4 bytes a pixel are grey or palette, grey with alpha, RGB and RGBA.
    for (unsigned bpp = 1; bpp <= 4; ++bpp)
        for (unsigned filter = 0; filter <= 4; ++filter)
            for (std::size_t pixels : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 15u, 16u, 17u, 31u, 33u, 100u, 257u})
                for (bool first : {false, true}) {
                    const std::size_t n = pixels * bpp;
                    std::vector<uint8_t> prev(n), row(n);
                    for (auto& b : prev) b = static_cast<uint8_t>(byte(rng));
                    for (auto& b : row) b = static_cast<uint8_t>(byte(rng));
                    // Extreme values too, where sums wrap and Paeth's distances tie.
                    if (pixels == 3) std::fill(row.begin(), row.end(), 255), std::fill(prev.begin(), prev.end(), 255);
                    // With zeros above, Up leaves the row as it is and Paeth picks the left
                    // neighbour, so it must agree with Sub.
                    if (pixels == 5) std::fill(prev.begin(), prev.end(), 0);
                    std::vector<uint8_t> plain = row, fast = row;
                    // A null previous row stands for the top row of a picture, where the PNG rules
                    // take the missing bytes above as zero.
                    const uint8_t* above = first ? nullptr : prev.data();
                    unfilterRowPlain(filter, plain.data(), above, n, bpp);
                    unfilterRow(filter, fast.data(), above, n, bpp);
                    ASSERT_EQ(fast, plain) << "filter " << filter << ", " << bpp << " bytes a pixel, " << pixels
                                           << " pixels" << (first ? ", first row" : "");
                    ++checked;
                }
    // 4 pixel sizes, 5 filters, 14 lengths and 2 row positions make 560. The count has to follow
    // when a loop above changes.
    EXPECT_EQ(checked, 4 * 5 * 14 * 2);
}

TEST(PngUnfilter, PlainFormFollowsTheStandard) {
    // One row of two 1-byte pixels under a known previous row, each filter by hand.
    const std::vector<uint8_t> prev = {100, 200};
    struct Case { unsigned filter; std::vector<uint8_t> row, expected; };
    // Sub adds the restored left byte: 6 + 5 = 11. Average adds the halved sum rounded down: 5 +
    // (0 + 100) / 2 = 55, then 6 + 255 / 2 = 6 + 127 = 133.
    const std::vector<Case> cases = {
        {0, {5, 6}, {5, 6}},
        {1, {5, 6}, {5, 11}},
        {2, {5, 6}, {105, 206}},
        {3, {5, 6}, {55, 6 + (55 + 200) / 2}},
        // Paeth: x0: a=0,b=100,c=0 -> b; x1: a=105,b=200,c=100 -> p=205, pa=100, pb=5, pc=105 -> b.
        {4, {5, 6}, {105, 206}},
    };
    for (const Case& c : cases) {
        // The row is restored in place, so each case works on its own copy.
        std::vector<uint8_t> row = c.row;
        unfilterRowPlain(c.filter, row.data(), prev.data(), row.size(), 1);
        EXPECT_EQ(row, c.expected) << "filter " << c.filter;
    }
}

// The outcome of one decoding: the picture (kind and bytes) or the refusal's message.
struct Outcome {
    // Grey and RGB results count as different even when they would look alike, so the kind of
    // picture is compared too.
    bool grey = false;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    // Empty when the decoding succeeded. After a refusal the fields above keep their defaults, so
    // two refusals are equal exactly when their messages are.
    std::string refusal;
    bool operator==(const Outcome& o) const {
        return grey == o.grey && width == o.width && height == o.height && pixels == o.pixels && refusal == o.refusal;
    }
};

// Turns a decode into a comparable value. Just FormatError counts as a refusal; an exception of
// another type passes through and fails the test.
Outcome outcomeOf(const std::function<GreyOrRgb()>& decode) {
    Outcome o;
    try {
        GreyOrRgb p = decode();
        if (auto* g = std::get_if<GreyPicture>(&p)) {
            o.grey = true, o.width = g->width, o.height = g->height, o.pixels = g->grey;
        } else {
            auto& rgb = std::get<RgbPicture>(p);
            o.width = rgb.width, o.height = rgb.height, o.pixels = rgb.rgb;
        }
    } catch (const FormatError& e) {
        o.refusal = e.what();
    }
    return o;
}

// Decodes through both paths, expects the same outcome, and returns the route taken.
PngRoute expectSameOutcome(const std::string& bytes, const std::string& what) {
    // Starts as the slow route, so a decode that throws before setting it is not taken for a fast
    // one.
    PngRoute route = PngRoute::Libspng;
    // Both calls get the same file name, so a message that quotes it cannot differ for that
    // reason.
    const Outcome fast = outcomeOf([&] { return decodePngKeepingGrey(bytes, "p.png", &route); });
    const Outcome plain = outcomeOf([&] { return decodePngWithLibspng(bytes, "p.png"); });
    // An EXPECT and not an ASSERT, because gtest's fatal checks need a function returning void.
    // The text shows which side refused and why.
    EXPECT_TRUE(fast == plain) << what << ": fast path " << (fast.refusal.empty() ? "decoded" : fast.refusal)
                               << ", libspng " << (plain.refusal.empty() ? "decoded" : plain.refusal);
    return route;
}

TEST(PngFastPath, PngSuiteGivesWhatLibspngGives) {
    int fast = 0, files = 0;
    for (const auto& entry : fs::directory_iterator(test::sourceDir() / "tests" / "data" / "pngsuite")) {
        if (entry.path().extension() != ".png") continue;
        ++files;
        if (expectSameOutcome(test::slurp(entry.path()), entry.path().filename().string()) == PngRoute::Fast) ++fast;
    }
    // Guards against a nearly empty directory, where the loop would pass without comparing much.
    EXPECT_GT(files, 160);
    // The suite's 8-bit non-interlaced pictures (basn*08, tbbn3p08, f0*n*08, ...).
    EXPECT_GT(fast, 30);
}

// PNG files written by hand: every filter chosen per row, the image data split at will.
uint32_t crcOf(const std::string& s) {
    return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

// Most significant byte first, as PNG stores its integers: 258 becomes 00 00 01 02.
void put32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

// The length counts the data alone, while the checksum covers type and data. The frame adds 12
// bytes, so an empty IEND is 12 bytes long; the damage cases further down rely on that.
std::string chunk(const std::string& type, const std::string& data) {
    std::string out;
    put32(out, static_cast<uint32_t>(data.size()));
    out += type + data;
    put32(out, crcOf(type + data));
    return out;
}

uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // Ties go to a, then b, then c, and encoder and decoder must agree on this. With a = 8, b =
    // 11, c = 10, p is 9 and the distances are 1, 2 and 1, so a wins over c.
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Describes one file for makePng. The same recipe gives the same bytes, since all randomness comes
// from the seed.
struct PngRecipe {
    int colourType = 0;
    uint32_t width = 1, height = 1;
    std::string trns;                 // tRNS chunk data, empty for none
    int paletteSize = 0;              // PLTE entries (colour type 3)
    std::size_t split = 0;            // IDAT chunk size, 0 for one chunk
    unsigned seed = 1;
    // Changes the compressed stream before the chunk checksums are computed, so the chunks stay
    // valid around a bad stream. damageFile runs last and leaves checksums as they were, unless it
    // builds a new chunk itself.
    std::function<void(std::string& zdata)> damageStream;  // before splitting
    std::function<void(std::string& file)> damageFile;     // the finished file
};

// Samples a pixel, which at 8 bits is also the bytes a pixel. Grey and palette pictures fall to
// the default of 1.
unsigned channelsOf(int colourType) {
    switch (colourType) {
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 1;
    }
}

std::string makePng(const PngRecipe& s) {
    std::mt19937 rng(s.seed);
    const unsigned bpp = channelsOf(s.colourType);
    const std::size_t rowBytes = s.width * bpp;
    // Pixels with runs and repeats, so that every filter has something to do.
    std::vector<std::vector<uint8_t>> rows(s.height, std::vector<uint8_t>(rowBytes));
    for (uint32_t y = 0; y < s.height; ++y)
        for (std::size_t i = 0; i < rowBytes; ++i) {
            int v = static_cast<int>(rng() % 256);
            // Copies the same channel of the pixel to the left; the next line may override it with
            // the byte above.
            if (rng() % 3 == 0 && i >= bpp) v = rows[y][i - bpp];
            if (rng() % 3 == 0 && y > 0) v = rows[y - 1][i];
            // Keeps indices inside the palette. A recipe of colour type 3 therefore needs a
            // paletteSize of at least 1.
            if (s.colourType == 3) v %= s.paletteSize;
            // The grey key is a 16-bit big-endian value, so its second byte is the 8-bit sample.
            // About a quarter of the pixels are set to it, so that transparency really occurs.
            if (s.colourType == 0 && !s.trns.empty() && rng() % 4 == 0) v = static_cast<uint8_t>(s.trns[1]);
            rows[y][i] = static_cast<uint8_t>(v);
        }
    std::string raw;
    for (uint32_t y = 0; y < s.height; ++y) {
        // Filters rotate by row and the seed shifts the start: seed 4 gives 4, 0, 1, 2, 3. Five
        // rows cover all of them, and single-row pictures depend on the seed for variety.
        const unsigned filter = (y + s.seed) % 5;
        raw.push_back(static_cast<char>(filter));
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Predictions use the original bytes, not the filtered ones, because a decoder has
            // already restored its neighbours. Those outside the picture count as 0.
            const int a = i >= bpp ? rows[y][i - bpp] : 0;
            const int b = y ? rows[y - 1][i] : 0;
            const int c = y && i >= bpp ? rows[y - 1][i - bpp] : 0;
            const int pred = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? paeth(a, b, c) : 0;
            // The difference wraps modulo 256: 3 - 250 is stored as 9, and 9 + 250 wraps back to
            // 3.
            raw.push_back(static_cast<char>(rows[y][i] - pred));
        }
    }
    // An upper bound for the buffer; compress2 replaces it with the real length, to which the
    // string is then cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string z(size, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 6);
    z.resize(size);
    if (s.damageStream) s.damageStream(z);

    std::string ihdr;
    put32(ihdr, s.width);
    put32(ihdr, s.height);
    // Bit depth 8, the colour type, then compression 0, filter method 0 and no interlacing.
    ihdr += std::string{8, static_cast<char>(s.colourType), 0, 0, 0};
    std::string file = "\x89PNG\r\n\x1a\n" + chunk("IHDR", ihdr);
    // PNG wants the palette before tRNS and both before the image data, so the order of these
    // appends matters.
    if (s.colourType == 3) {
        std::string plte;
        for (int i = 0; i < 3 * s.paletteSize; ++i) plte.push_back(static_cast<char>(rng() % 256));
        file += chunk("PLTE", plte);
    }
    if (!s.trns.empty()) file += chunk("tRNS", s.trns);
    const std::size_t piece = s.split ? s.split : std::max<std::size_t>(z.size(), 1);
    // Each piece becomes a chunk with its own checksum: 120 bytes at split 50 give chunks of 50,
    // 50 and 20.
    for (std::size_t at = 0; at < z.size(); at += piece) file += chunk("IDAT", z.substr(at, piece));
    // The loop writes nothing for an empty stream, so this keeps one IDAT, with no data, in the
    // file.
    if (z.empty()) file += chunk("IDAT", "");
    file += chunk("IEND", "");
    if (s.damageFile) s.damageFile(file);
    return file;
}

std::string u16(unsigned v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }

// Every 8-bit colour type at odd sizes, with and without transparency.
std::vector<PngRecipe> cleanRecipes() {
    std::vector<PngRecipe> recipes;
    unsigned seed = 1;
    const std::pair<uint32_t, uint32_t> sizes[] = {{1, 1}, {1, 7}, {5, 3}, {17, 9}, {33, 2}, {64, 11}};
    for (int type : {0, 2, 3, 4, 6})
        for (auto [w, h] : sizes)
            for (int variant = 0; variant < 2; ++variant) {
                PngRecipe s;
                // Seeds run on across types and sizes, so the 1 x 1 pictures between them start
                // with each of the five filters.
                s.colourType = type, s.width = w, s.height = h, s.seed = seed++;
                if (type == 3) s.paletteSize = variant ? 256 : 5;
                if (variant) {
                    // Types 4 and 6 carry their own alpha and get no tRNS; their two variants
                    // differ in the seed alone.
                    if (type == 0) s.trns = u16(77);
                    if (type == 2) s.trns = u16(10) + u16(20) + u16(30);
                    // The explicit length keeps the leading zero byte, which would otherwise end
                    // the string. Palette entries beyond these four stay opaque.
                    if (type == 3) s.trns = std::string("\x00\x80\xff\x10", 4);
                }
                recipes.push_back(s);
            }
    return recipes;
}

TEST(PngFastPath, EveryColourTypeFilterAndSplitTakesTheFastPathWithLibspngsPixels) {
    int n = 0;
    for (PngRecipe s : cleanRecipes())
        for (std::size_t split : {0u, 1000u, 7u, 1u}) {
            s.split = split;
            const std::string what = "type " + std::to_string(s.colourType) + ", " + std::to_string(s.width) + " x " +
                                     std::to_string(s.height) + (s.trns.empty() ? "" : ", tRNS") + ", split " +
                                     std::to_string(split);
            // Checks the route as well as the pixels: a silent fallback to libspng would give
            // equal pixels and still fail here.
            EXPECT_EQ(expectSameOutcome(makePng(s), what), PngRoute::Fast) << what;
            ++n;
        }
    EXPECT_EQ(n, 5 * 6 * 2 * 4);
}

// The route is not checked here; what counts is that both paths give the same picture or the same
// message.
TEST(PngFastPath, UnusualAndDamagedFilesGetLibspngsVerdict) {
    PngRecipe base;
    base.colourType = 2, base.width = 23, base.height = 13, base.split = 50;
    // The image data inflated, changed and deflated again: a valid stream of other rows.
    const auto recompressed = [](std::function<void(std::string&)> change) {
        // The change is captured by copy because the returned function runs long after this call
        // has ended.
        return [change](std::string& z) {
            // Large enough for the base picture, whose 13 rows of 1 + 23 * 3 bytes inflate to 910.
            std::string raw(64 * 1024, '\0');
            uLongf n = static_cast<uLongf>(raw.size());
            uncompress(reinterpret_cast<Bytef*>(raw.data()), &n, reinterpret_cast<const Bytef*>(z.data()),
                       static_cast<uLong>(z.size()));
            raw.resize(n);
            change(raw);
            uLongf size = compressBound(static_cast<uLong>(raw.size()));
            z.assign(size, '\0');
            compress(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                     static_cast<uLong>(raw.size()));
            z.resize(size);
        };
    };
    // Counts back from the end of the zlib stream, whose last four bytes are the Adler-32; back =
    // 1 hits its final byte.
    const auto flipLast = [](std::size_t back) {
        return [back](std::string& z) { z[z.size() - back] = static_cast<char>(z[z.size() - back] ^ 0x21); };
    };
    struct Case { std::string what; std::function<void(PngRecipe&)> change; };
    // Offsets from the end of the file count on the 12-byte IEND: size - 13 is the last checksum
    // byte of the final IDAT.
    const std::vector<Case> cases = {
        {"adler32 wrong", [&](PngRecipe& s) { s.damageStream = flipLast(1); }},
        {"deflate data damaged", [&](PngRecipe& s) { s.damageStream = [](std::string& z) { z[z.size() / 2] ^= 0x5A; }; }},
        {"zlib header damaged", [&](PngRecipe& s) { s.damageStream = [](std::string& z) { z[1] ^= 1; }; }},
        {"stream cut before adler32", [&](PngRecipe& s) { s.damageStream = [](std::string& z) { z.resize(z.size() - 4); }; }},
        {"stream cut short", [&](PngRecipe& s) { s.damageStream = [](std::string& z) { z.resize(z.size() / 2); }; }},
        {"bytes after the stream", [&](PngRecipe& s) { s.damageStream = [](std::string& z) { z += "xyz"; }; }},
        {"empty stream", [&](PngRecipe& s) { s.damageStream = [](std::string& z) { z.clear(); }; }},
        {"filter byte 5", [&](PngRecipe& s) {
             // The first row's filter byte made 5.
             s.damageStream = recompressed([](std::string& raw) { raw[0] = 5; });
         }},
        {"image chunk checksum wrong", [&](PngRecipe& s) { s.damageFile = [](std::string& f) { f[f.size() - 13] ^= 1; }; }},
        {"end chunk checksum wrong", [&](PngRecipe& s) { s.damageFile = [](std::string& f) { f[f.size() - 1] ^= 1; }; }},
        {"no end chunk", [&](PngRecipe& s) { s.damageFile = [](std::string& f) { f.resize(f.size() - 12); }; }},
        {"bytes after the end chunk", [&](PngRecipe& s) { s.damageFile = [](std::string& f) { f += "trailing"; }; }},
        {"text chunk after the image data", [&](PngRecipe& s) {
             s.damageFile = [](std::string& f) { f.insert(f.size() - 12, chunk("tEXt", std::string("Note\0after", 10))); };
         }},
        {"damaged text chunk after the image data", [&](PngRecipe& s) {
             s.damageFile = [](std::string& f) {
                 std::string c = chunk("tEXt", std::string("Note\0after", 10));
                 c[c.size() - 1] ^= 1;
                 f.insert(f.size() - 12, c);
             };
         }},
        {"image data split by another chunk", [&](PngRecipe& s) {
             s.damageFile = [](std::string& f) {
                 // The search resumes after the first type name. A chunk starts 4 bytes before its
                 // type, at the length, so the text chunk goes in there. With split 0 there is no
                 // second IDAT and the file stays undamaged.
                 const std::size_t second = f.find("IDAT", f.find("IDAT") + 4);
                 if (second != std::string::npos) f.insert(second - 4, chunk("tEXt", std::string("Note\0between", 12)));
             };
         }},
        {"end chunk with data", [&](PngRecipe& s) {
             s.damageFile = [](std::string& f) { f.replace(f.size() - 12, 12, chunk("IEND", "x")); };
         }},
        {"palette index past the palette", [&](PngRecipe& s) {
             s.colourType = 3, s.paletteSize = 4;
             // Filter 0 on the first row makes the stored bytes the indices themselves, so raw[3],
             // the third pixel, becomes index 9 in a palette of 4.
             s.damageStream = recompressed([](std::string& raw) { raw[0] = 0, raw[3] = 9; });
         }},
        {"palette missing", [&](PngRecipe& s) {
             s.colourType = 3, s.paletteSize = 4;
             // Removes the whole chunk from its length field on: 12 bytes of frame and 4 entries
             // of 3 bytes.
             s.damageFile = [](std::string& f) { f.erase(f.find("PLTE") - 4, 12 + 12); };
         }},
        {"grey key past 8 bits", [&](PngRecipe& s) { s.colourType = 0, s.trns = u16(0x1FF); }},
        {"colour key past 8 bits", [&](PngRecipe& s) { s.trns = u16(0x100) + u16(1) + u16(2); }},
        {"transparency chunk on an alpha picture", [&](PngRecipe& s) { s.colourType = 6, s.trns = u16(1) + u16(2) + u16(3); }},
        {"transparency chunk too long for the palette", [&](PngRecipe& s) {
             s.colourType = 3, s.paletteSize = 2, s.trns = std::string("\x01\x02\x03", 3);
         }},
        {"ancillary chunk before the image data damaged", [&](PngRecipe& s) {
             s.damageFile = [](std::string& f) {
                 std::string c = chunk("tEXt", std::string("Note\0before", 11));
                 c[c.size() - 2] ^= 1;
                 // 33 is the end of IHDR: 8 bytes of signature, then 12 of frame and 13 of data.
                 f.insert(33, c);
             };
         }},
    };
    for (const Case& c : cases) {
        PngRecipe s = base;
        c.change(s);
        for (std::size_t split : {0u, 50u, 1u}) {
            // Set after the change, so it replaces the base recipe's split. The file is built anew
            // each time, and the damage falls on differently cut chunks.
            s.split = split;
            expectSameOutcome(makePng(s), c.what + ", split " + std::to_string(split));
        }
    }
}

TEST(PngFastPath, AlteredBytesOfFastPathFilesGetLibspngsVerdict) {
    // Every byte of a few fast-path files altered in turn.
    for (int type : {0, 3, 6}) {
        PngRecipe s;
        // The palette size matters for type 3 alone; the other two types ignore it.
        s.colourType = type, s.width = 9, s.height = 5, s.paletteSize = 7, s.split = 40;
        const std::string file = makePng(s);
        // Starts after the 8-byte signature, so the changes reach lengths, type names, data and
        // checksums, one byte at a time. Mask 0x80 on the first byte of a length pushes it past
        // the 2^31 - 1 that PNG allows.
        for (std::size_t i = 8; i < file.size(); ++i)
            for (uint8_t mask : {0x01, 0x80}) {
                std::string damaged = file;
                damaged[i] = static_cast<char>(damaged[i] ^ mask);
                expectSameOutcome(damaged, "type " + std::to_string(type) + ", byte " + std::to_string(i));
            }
    }
}

} // namespace
} // namespace vesk
