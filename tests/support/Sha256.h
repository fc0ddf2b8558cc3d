#pragma once
// SHA-256 (FIPS 180-4) of a byte string as 64 lower-case hex digits: reference digests of
// test fixtures, the same on the Linux and the Windows build without a crypto library.
#include <cstdint>
#include <string>
#include <string_view>

namespace vesk::test {

std::string sha256Hex(std::string_view bytes);

} // namespace vesk::test
