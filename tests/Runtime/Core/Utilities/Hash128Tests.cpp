#include <gtest/gtest.h>
#include "Runtime/Core/Utilities/Hash128.h"

namespace
{
TEST(Hash128, StartsZeroAndResetClearsAllBytes)
{
    Hash128 hash;
    EXPECT_EQ("00000000000000000000000000000000", Hash128ToString(hash));
    for (int i = 0; i < 16; ++i)
        hash.hashData.u8[i] = 0xFF;
    hash.Reset();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(0, hash.hashData.u8[i]) << i;
}

TEST(Hash128, ToStringPrintsEachByteInMemoryOrder)
{
    Hash128 hash;
    for (int i = 0; i < 16; ++i)
        hash.hashData.u8[i] = static_cast<uint8_t>(i * 0x11);
    EXPECT_EQ("00112233445566778899aabbccddeeff", Hash128ToString(hash));

    // As SpookyHash state: first half, then second, least significant byte first.
    hash.hashData.u64[0] = 0x0123456789ABCDEFull;
    hash.hashData.u64[1] = 0xFEDCBA9876543210ull;
    EXPECT_EQ("efcdab89674523011032547698badcfe", Hash128ToString(hash));
}
} // namespace
