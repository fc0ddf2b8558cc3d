// PNG bytes through the decoder the image conversion uses (Png_Load without the file).
#include <cstdlib>

#include "common/errors.h"
#include "pictures/PngLoad.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const RgbPicture picture = decodePng(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.png");
        if (picture.width <= 0 || picture.height <= 0 ||
            picture.rgb.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3)
            std::abort();
    } catch (const VeskError&) {
    }
    return 0;
}
