#include <gtest/gtest.h>

#include <zlib.h>

#include <map>
#include <sstream>

#include "PngWrite.h"
#include "common/errors.h"
#include "pictures/PngLoad.h"
#include "tests/support/Sha256.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

fs::path suite() { return test::sourceDir() / "tests" / "data" / "pngsuite"; }

std::string sha256Hex(const std::vector<uint8_t>& bytes) {
    return test::sha256Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Every valid image of the suite gives the suite's RGBA values blended over white; 16-bit
// images keep the high byte of each sample; gamma chunks change nothing. pixels.txt holds,
// per image, its pixel count and the SHA-256 of those RGB bytes, made from the suite's
// reference values by tools/pngsuite_pixels.py.
// The digest the references below were made with: the standard's own examples, with a
// message whose padding takes a second block, and one of several blocks.
TEST(PngLoad, ReferenceDigestIsSha256) {
    EXPECT_EQ(test::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(test::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(test::sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(test::sha256Hex(std::string(1000, 'a')),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

TEST(PngLoad, PngSuiteImagesDecodeToTheirPixels) {
    struct Reference { std::size_t pixels; std::string sha256; };
    std::map<std::string, Reference> references;
    std::istringstream table(test::slurp(suite() / "pixels.txt"));
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        Reference r;
        ASSERT_TRUE(fields >> name >> r.pixels >> r.sha256) << line;
        ASSERT_EQ(r.sha256.size(), 64u) << line;
        references[name] = r;
    }
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(suite())) {
        if (entry.path().extension() != ".png") continue;
        const std::string name = entry.path().stem().string();
        if (name[0] == 'x') continue;
        SCOPED_TRACE(name);
        const auto reference = references.find(name);
        ASSERT_NE(reference, references.end()) << "no reference pixels";
        const RgbPicture pic = Png_Load(entry.path());
        ASSERT_EQ(static_cast<std::size_t>(pic.width) * pic.height, reference->second.pixels);
        ASSERT_EQ(pic.rgb.size(), reference->second.pixels * 3);
        EXPECT_EQ(sha256Hex(pic.rgb), reference->second.sha256) << pic.width << " x " << pic.height;
        ++checked;
    }
    EXPECT_EQ(static_cast<std::size_t>(checked), references.size()) << "a reference without its image";
    EXPECT_GT(checked, 150);
}

TEST(PngLoad, CorruptSuiteFilesAreRefused) {
    int refused = 0;
    for (const auto& entry : fs::directory_iterator(suite())) {
        if (entry.path().extension() != ".png" || entry.path().filename().string()[0] != 'x') continue;
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_THROW(Png_Load(entry.path()), FormatError);
        ++refused;
    }
    EXPECT_EQ(refused, 14);
}

TEST(PngLoad, EveryTruncationIsRefused) {
    // Every cut before the end chunk's own checksum (the last 4 bytes, after all image data
    // and the end marker) is refused.
    for (const char* name : {"basn0g01", "basi3p02", "tbrn2c08", "basn6a16"}) {
        const std::string bytes = test::slurp(suite() / (std::string(name) + ".png"));
        ASSERT_GT(bytes.size(), 12u);
        EXPECT_NO_THROW(decodePng(bytes, name));
        for (std::size_t n = 0; n < bytes.size() - 4; ++n)
            EXPECT_THROW(decodePng(std::string_view(bytes).substr(0, n), name), FormatError) << name << " cut at " << n;
    }
}

TEST(PngLoad, AlteredBytesNeverCrash) {
    // Flipping any byte of the file either is caught (checksums, structure) or still decodes
    // to a picture of the header's size; it never reads out of bounds.
    const std::string bytes = test::slurp(suite() / "basn2c08.png");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string damaged = bytes;
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
        try {
            const RgbPicture p = decodePng(damaged, "damaged.png");
            EXPECT_EQ(p.rgb.size(), static_cast<std::size_t>(p.width) * p.height * 3);
        } catch (const FormatError&) {
        }
    }
}

// A PNG signature and a header chunk with a correct checksum declaring width x height,
// followed by nothing.
std::string headerOnly(uint32_t width, uint32_t height) {
    std::string chunk = "IHDR";
    for (uint32_t v : {width, height})
        for (int s = 24; s >= 0; s -= 8) chunk.push_back(static_cast<char>((v >> s) & 0xFF));
    chunk += std::string("\x08\x02\x00\x00\x00", 5);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
    std::string out = "\x89PNG\r\n\x1a\n";
    out += std::string("\x00\x00\x00\x0d", 4) + chunk;
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((crc >> s) & 0xFF));
    return out;
}

TEST(PngLoad, HugeHeadersAreRefusedAsTooLarge) {
    struct Case { uint32_t w, h; bool tooLarge; };
    const std::vector<Case> cases = {
        {16385, 1, true}, {1, 16385, true}, {0x7FFFFFFF, 0x7FFFFFFF, true},
        {16384, 2442, true},   // 40,009,728 pixels
        {10000, 5000, true},
        {16000, 2500, false},  // exactly 40 million: allowed, fails later for want of data
        {16384, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        try {
            decodePng(headerOnly(c.w, c.h), "big.png");
            ADD_FAILURE() << "decoded a file without image data";
        } catch (const FormatError& e) {
            const bool saysTooLarge = e.message().find("大きすぎます") != std::string::npos;
            EXPECT_EQ(saysTooLarge, c.tooLarge) << e.what();
            EXPECT_EQ(e.subject(), "big.png");
        }
    }
}

TEST(PngLoad, AlphaBlendsOverWhite) {
    // (colour, alpha) -> (c*a + (255-a)*255 + 255) div 256
    struct Case { uint8_t c, a, expected; };
    const std::vector<Case> cases = {
        {0, 0, 255}, {123, 0, 255}, {0, 255, 0}, {77, 255, 77}, {255, 255, 255},
        {0, 128, 127}, {100, 128, 177}, {255, 1, 255}, {0, 1, 254}, {200, 254, 200},
    };
    std::vector<uint8_t> rgba;
    for (const Case& c : cases) rgba.insert(rgba.end(), {c.c, c.c, c.c, c.a});
    const int w = static_cast<int>(cases.size());
    const RgbPicture pic = decodePng(test::pngOfRgba(w, 1, rgba), "alpha.png");
    for (int i = 0; i < w; ++i)
        EXPECT_EQ(pic.at(i, 0)[1], cases[static_cast<std::size_t>(i)].expected) << "case " << i;
}

TEST(PngLoad, MissingFileIsReportedAsNotFound) {
    test::TempDir dir;
    EXPECT_THROW(Png_Load(dir / "none.png"), FileNotFoundError);
}

// One PNG chunk: length, type, data, checksum.
std::string pngChunk(const std::string& type, const std::string& data) {
    std::string out;
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((data.size() >> s) & 0xFF));
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    out += body;
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((crc >> s) & 0xFF));
    return out;
}

std::string deflated(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                        static_cast<uLong>(raw.size()), 9),
              Z_OK);
    out.resize(size);
    return out;
}

TEST(PngLoad, CompressedChunkPastTheLimitSaysSo) {
    // A 1 x 1 picture (colour, and grey, whose transparency look-up reads the chunks first)
    // with a text or colour-profile chunk that inflates to 80 MB.
    for (const std::string& png : {test::pngOf(test::filled(1, 1, 10, 20, 30)), test::pngOfGrey(1, 1, {7})}) {
    const std::string bomb = deflated(std::string(80u << 20, 'a'));
    const struct {
        const char* type;
        std::string data;
    } cases[] = {
        {"zTXt", std::string("Comment\0\0", 9) + bomb},
        {"iCCP", std::string("icc\0\0", 5) + bomb},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // After the signature (8 bytes) and the header chunk (25 bytes).
        const std::string file = png.substr(0, 33) + pngChunk(c.type, c.data) + png.substr(33);
        try {
            decodePng(file, "bomb.png");
            ADD_FAILURE() << "decoded";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.message(), "PNG 画像を読み込めません (チャンクを展開すると上限の 64 MB を超えます)");
            EXPECT_EQ(e.subject(), "bomb.png");
        }
    }
    }
}

} // namespace
} // namespace vesk
