#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/pictures/PngWrite.h"
#include "common/bytes.h"
#include "common/errors.h"
#include "pictures/Form_PNGtoGDC.h"
#include "tests/support/TestSupport.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Deterministic pseudo-random numbers for picture contents.
struct Lcg {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// Blocks of colours drawn from about 300, so that the palette fills up and later colours
// are approximated: every index byte depends on the order in which pictures are indexed.
RgbPicture colourBlocks(int width, int height, uint32_t seed) {
    Lcg rng{seed};
    RgbPicture p = RgbPicture::white(width, height);
    for (int by = 0; by < height; by += 4) {
        for (int bx = 0; bx < width; bx += 5) {
            const uint32_t c = rng.next() % 300;
            const uint8_t r = static_cast<uint8_t>((c % 7) * 40), g = static_cast<uint8_t>((c / 7 % 7) * 40),
                          b = static_cast<uint8_t>((c / 49) * 48);
            for (int y = by; y < std::min(height, by + 4); ++y)
                for (int x = bx; x < std::min(width, bx + 5); ++x) {
                    uint8_t* px = p.at(x, y);
                    px[0] = r;
                    px[1] = g;
                    px[2] = b;
                }
        }
    }
    return p;
}

std::vector<uint8_t> greyNoise(int width, int height, uint32_t seed) {
    Lcg rng{seed};
    std::vector<uint8_t> grey(static_cast<std::size_t>(width) * height);
    for (uint8_t& v : grey) v = static_cast<uint8_t>(rng.next() % 7 * 40);
    return grey;
}

// A catalog's pictures: cuts 2..60 with gaps (colour, grey and half-transparent ones of
// odd and even sizes; cuts 2..4 come before the first day), and hall maps of days 1 and 3.
struct Pictures {
    test::TempDir dir;
    fs::path source = dir / "catalog";

    Pictures() {
        for (int n = 2; n <= 60; ++n) {
            if (n % 9 == 0) continue;
            const int w = 20 + n % 7, h = 16 + n % 5;
            const fs::path path = source / "PDATA" / TPNGtoGDC::cutFileName(n, ".png");
            if (n % 3 == 0) {
                test::spit(path, test::pngOfGrey(w, h, greyNoise(w, h, static_cast<uint32_t>(n))));
            } else if (n % 5 == 0) {
                const RgbPicture rgb = colourBlocks(w, h, static_cast<uint32_t>(n));
                std::vector<uint8_t> rgba;
                for (std::size_t i = 0; i < rgb.rgb.size(); i += 3)
                    rgba.insert(rgba.end(), {rgb.rgb[i], rgb.rgb[i + 1], rgb.rgb[i + 2], static_cast<uint8_t>(i % 256)});
                test::spit(path, test::pngOfRgba(w, h, rgba));
            } else {
                test::writePng(path, colourBlocks(w, h, static_cast<uint32_t>(n)));
            }
        }
        for (int day : {1, 3}) {
            for (const char* part : {"E123", "E456", "W12"}) {
                const uint32_t seed = static_cast<uint32_t>(day * 100 + part[1]);
                test::writePng(source / "MDATA" / ("MAP" + std::to_string(day) + part + ".png"), colourBlocks(61, 43, seed));
                test::writePng(source / "MDATA" / ("GNR" + std::to_string(day) + part + ".png"),
                               colourBlocks(60, 44, seed + 1));
            }
        }
    }
    void breakFile(const std::string& relative) {
        const std::string bytes = test::slurp(source / relative);
        test::spit(source / relative, bytes.substr(0, bytes.size() / 2));
    }
};

// What one run of the image job leaves: every file and folder of the work tree, every
// status call, the beeps and the error that ended it.
struct Outcome {
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> folders;
    std::vector<std::string> calls;
    int beeps = 0;
    std::string error;
};

Outcome runJob(const Pictures& pictures, const fs::path& program, unsigned threads) {
    const fs::path work = program / "DATA";
    for (const char* sub : {"CDATA", "MDATA", "SYSTEM"}) fs::create_directories(work / sub);
    ByteBuffer dates;
    dates.u16(3);
    for (int start : {5, 20, 41}) {
        dates.bytes(std::string("\x1A\x0C\x1D\x05", 4));
        dates.u16(start);
    }
    test::spit(work / "CDATA" / "L_Date.dat", dates.data());

    test::RecordingStatus status;
    test::ScriptedPrompts prompts;
    TPNGtoGDC job(WorkTree(program / "DATA"), status, prompts);
    job.prepareThreads = threads;
    Outcome out;
    try {
        job.Button1Click(CatalogSource{pictures.source, {}});
    } catch (const VeskError& e) {
        out.error = std::string(typeid(e).name()) + ": " + e.message() + ": " + e.subject();
    }
    out.files = test::snapshot(work);
    for (const auto& e : fs::recursive_directory_iterator(work))
        if (e.is_directory()) out.folders.push_back(fs::relative(e.path(), work).generic_string());
    std::sort(out.folders.begin(), out.folders.end());
    out.calls = status.calls;
    out.beeps = prompts.beeps;
    return out;
}

// Worker threads change nothing the job leaves: the same bytes in the same files, the same
// log lines, progress steps and event pumps in the same order, and a broken picture ends
// the job at the same place with the same error.
TEST(ThreadedImageJob, GivesTheSameOutputAsTheSingleThreadedJob) {
    struct Case {
        const char* what;
        const char* broken;      // a picture cut short, or nullptr
        const char* removed;     // a picture taken away, or nullptr
        bool fails;
        const char* lastWritten;  // the output of the picture just before the failure
        const char* notWritten;   // the output of the failing picture
    };
    const std::vector<Case> cases = {
        {"every picture converts", nullptr, nullptr, false, "SYSTEM/Palette.pal", nullptr},
        {"a broken cut in the middle", "PDATA/0031.png", nullptr, true, "PDATA2/0030.gdc", "PDATA2/0031.gdc"},
        {"a broken first cut of a day", "PDATA/0020.png", nullptr, true, "PDATA1/0019.gdc", "PDATA2/0020.gdc"},
        {"a broken mini map", "MDATA/MAP3E456.png", nullptr, true, "MDATA/MAP3E123mini.dat", "MDATA/MAP3E456mini.dat"},
        {"a missing overlay", nullptr, "MDATA/GNR1W12.png", true, "MDATA/MAP1E456.rak", "MDATA/MAP1W12.gdc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pictures pictures;
        if (c.broken) pictures.breakFile(c.broken);
        if (c.removed) fs::remove(pictures.source / c.removed);
        const Outcome single = runJob(pictures, pictures.dir / "single", 0);
        ASSERT_EQ(!single.error.empty(), c.fails) << single.error;
        const auto has = [&](const char* name) {
            return std::any_of(single.files.begin(), single.files.end(), [&](const auto& f) { return f.first == name; });
        };
        EXPECT_TRUE(has(c.lastWritten));
        if (c.notWritten) {
            EXPECT_FALSE(has(c.notWritten));
        }
        for (unsigned threads : {1u, 2u, 5u}) {
            SCOPED_TRACE("threads " + std::to_string(threads));
            const Outcome threaded = runJob(pictures, pictures.dir / ("threads" + std::to_string(threads)), threads);
            EXPECT_EQ(threaded.error, single.error);
            EXPECT_EQ(threaded.calls, single.calls);
            EXPECT_EQ(threaded.beeps, single.beeps);
            EXPECT_EQ(threaded.folders, single.folders);
            ASSERT_EQ(threaded.files.size(), single.files.size());
            for (std::size_t i = 0; i < single.files.size(); ++i) {
                EXPECT_EQ(threaded.files[i].first, single.files[i].first);
                EXPECT_TRUE(threaded.files[i].second == single.files[i].second) << single.files[i].first << " differs";
            }
        }
        if (!c.fails) {
            // The pictures fill the palette, so the comparison covers approximated colours.
            EXPECT_NE(std::find_if(single.calls.begin(), single.calls.end(),
                                   [](const std::string& call) { return call.find("パレットが 255 色") != std::string::npos; }),
                      single.calls.end());
            EXPECT_EQ(single.beeps, 1);
        }
    }
}

} // namespace
} // namespace vesk
