#include <gtest/gtest.h>

#include "common/bytes.h"
#include "common/errors.h"

using namespace vesk;

TEST(ByteBuffer, LittleEndianLowBits) {
    // Wider values given as the writers' callers give them (parsed catalog fields are int32):
    // the conversion to the field's type keeps their low bits.
    int32_t negative = -3;
    int32_t wide = 70000;  // low 16 bits of 0x11170
    int32_t yearSince2000 = 1999 - 2000;
    int32_t over = 261;
    ByteBuffer b;
    b.u16(negative);
    b.u16(wide);
    b.u8(yearSince2000);
    b.u8(over);
    b.int32(-2);
    const std::size_t at = b.reserve16();
    b.text("ab", 4);
    b.patchU16(at, 0x1234);
    EXPECT_EQ(b.data(), std::string("\xFD\xFF\x70\x11\xFF\x05\xFE\xFF\xFF\xFF\x34\x12" "ab\0\0", 16));
}

TEST(ByteReader, ReadsInsideAndRefusesPastTheEnd) {
    const std::string data("\x01\x02\x03\x04\x05", 5);
    ByteReader r(data, "/card/Check1.dat");
    EXPECT_EQ(r.u16(0), 0x0201);
    EXPECT_EQ(r.int32(1), 0x05040302);
    EXPECT_EQ(r.u8(4), 5);
    EXPECT_THROW(r.u16(4), FormatError);
    EXPECT_THROW(r.u8(5), FormatError);
    EXPECT_THROW(r.slice(2, SIZE_MAX), FormatError);
    try {
        r.int32(3);
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_EQ(e.subject(), "/card/Check1.dat");
    }
}
