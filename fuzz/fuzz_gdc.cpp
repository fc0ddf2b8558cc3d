// GDC bytes through the decoder; a picture that decodes must code back to a file that
// decodes to the same picture.
#include <cstdlib>

#include "common/errors.h"
#include "pictures/GdcCodec.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    GdcPicture picture;
    try {
        picture = gdcDecode(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.gdc");
    } catch (const VeskError&) {
        return 0;
    }
    if (picture.indices.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
        std::abort();
    const std::string again = gdcEncode(picture.width, picture.height, picture.indices.data());
    const GdcPicture back = gdcDecode(again, "again.gdc");
    if (back.width != picture.width || back.height != picture.height || back.indices != picture.indices) std::abort();
    return 0;
}
