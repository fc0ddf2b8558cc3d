#include "platform/Cp932.h"

#include <cerrno>
#include <iconv.h>

namespace vesk::platform {

namespace {

// Converts with iconv; lenient: a sequence that does not convert becomes U+FFFD, one byte
// at a time; else nothing is returned for it.
std::optional<std::string> convert(const char* to, const char* from, std::string_view in, bool lenient) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (lenient) return std::string(in);
        return std::nullopt;
    }
    std::string out;
    out.reserve(in.size() * 2 + 8);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buf[4096];
    while (true) {
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        const std::size_t r = iconv(cd, srcLeft ? &src : nullptr, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r != static_cast<std::size_t>(-1)) {
            if (srcLeft == 0) {
                // Flush any shift state.
                dst = buf;
                dstLeft = sizeof buf;
                iconv(cd, nullptr, nullptr, &dst, &dstLeft);
                out.append(buf, static_cast<std::size_t>(dst - buf));
                break;
            }
            continue;
        }
        if (errno == E2BIG) continue;
        if (!lenient) {
            iconv_close(cd);
            return std::nullopt;
        }
        // EILSEQ or EINVAL: skip one byte and show a replacement character.
        out += "\xEF\xBF\xBD";
        ++src;
        --srcLeft;
        if (srcLeft == 0) break;
    }
    iconv_close(cd);
    return out;
}

} // namespace

std::string cp932ToUtf8(std::string_view bytes) { return *convert("UTF-8", "CP932", bytes, true); }

std::optional<std::string> utf8ToCp932(std::string_view utf8) { return convert("CP932", "UTF-8", utf8, false); }

} // namespace vesk::platform
