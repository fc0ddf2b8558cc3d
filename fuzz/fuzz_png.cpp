// PNG bytes through the decoder the image conversion uses (Png_Load without the file),
// checked against the libspng path alone: the fast path must give the same picture, or the
// same refusal with the same message.
#include <cstdlib>
#include <string>
#include <variant>

#include "common/errors.h"
#include "pictures/PngLoad.h"

using namespace vesk;

namespace {

// The picture's kind, size and bytes, or the refusal's message.
std::string outcome(const std::variant<GreyOrRgb, std::string>& decoded) {
    if (const auto* message = std::get_if<std::string>(&decoded)) return "refused: " + *message;
    const GreyOrRgb& picture = std::get<GreyOrRgb>(decoded);
    if (const auto* grey = std::get_if<GreyPicture>(&picture)) {
        if (grey->width <= 0 || grey->height <= 0 ||
            grey->grey.size() != static_cast<std::size_t>(grey->width) * static_cast<std::size_t>(grey->height))
            std::abort();
        return "grey " + std::to_string(grey->width) + "x" + std::to_string(grey->height) + ":" +
               std::string(grey->grey.begin(), grey->grey.end());
    }
    const RgbPicture& rgb = std::get<RgbPicture>(picture);
    if (rgb.width <= 0 || rgb.height <= 0 ||
        rgb.rgb.size() != static_cast<std::size_t>(rgb.width) * static_cast<std::size_t>(rgb.height) * 3)
        std::abort();
    return "rgb " + std::to_string(rgb.width) + "x" + std::to_string(rgb.height) + ":" +
           std::string(rgb.rgb.begin(), rgb.rgb.end());
}

template <class Decode>
std::variant<GreyOrRgb, std::string> attempt(Decode decode) {
    try {
        return decode();
    } catch (const FormatError& e) {
        return std::string(e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto both = attempt([&] { return decodePngKeepingGrey(bytes, "fuzz.png"); });
    const auto plain = attempt([&] { return decodePngWithLibspng(bytes, "fuzz.png"); });
    if (outcome(both) != outcome(plain)) std::abort();
    return 0;
}
