#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/Utilities/MurmurHash.h"

namespace
{
// Expected values computed with a separate transcription of the published MurmurHash2A
// and MurmurHash64A.
struct Case
{
    std::string data;
    uint64_t seed;
    uint32_t murmur2A;
    uint64_t murmur64A;
};

std::vector<Case> Cases()
{
    std::string allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.push_back(static_cast<char>(i));
    return {
        {"", 0, 0x00000000u, 0x0000000000000000ull},
        {"", 1, 0xee23d1b5u, 0xc6a4a7935bd064dcull},
        {"a", 0, 0x0803888bu, 0x071717d2d36b6b11ull},
        {"ab", 0, 0x618515afu, 0x62be85b2fe53d1f8ull},
        {"abc", 0, 0x11589f67u, 0x9cc9c33498a95efbull},
        {"abcd", 0, 0x5c193c47u, 0xec1044c45cc5097aull},
        {"abcde", 0x9747b28c, 0xac0d40a0u, 0x7642c616c328015aull},
        {"Hello, world!", 0x9747b28c, 0x182ff3e5u, 0x710583fa7f802a84ull},
        {"The quick brown fox jumps over the lazy dog", 0, 0x53e1b5e5u, 0x5589ca33042a861bull},
        {"The quick brown fox jumps over the lazy dog", 0x9747b28c, 0xe5809c92u, 0x029a7747a564bd84ull},
        {allBytes, 0x12345678, 0x643a6e09u, 0x409a65e1ea4e27c7ull},
    };
}
}

TEST(MurmurHash, KnownValues)
{
    for (const Case& c : Cases())
    {
        EXPECT_EQ(ComputeMurmurHash2(c.data.data(), c.data.size(), static_cast<uint32_t>(c.seed)), c.murmur2A)
            << c.data.size() << " bytes, seed " << c.seed;
        EXPECT_EQ(ComputeMurmurHash64A(c.data.data(), c.data.size(), c.seed), c.murmur64A)
            << c.data.size() << " bytes, seed " << c.seed;
    }
}

TEST(MurmurHash, UnalignedDataHashesTheSame)
{
    const std::string text = "The quick brown fox jumps over the lazy dog";
    std::vector<char> shifted(text.size() + 3);
    for (size_t offset = 0; offset < 3; ++offset)
    {
        std::copy(text.begin(), text.end(), shifted.begin() + offset);
        EXPECT_EQ(ComputeMurmurHash2(shifted.data() + offset, text.size(), 0), 0x53e1b5e5u) << offset;
        EXPECT_EQ(ComputeMurmurHash64A(shifted.data() + offset, text.size(), 0), 0x5589ca33042a861bull) << offset;
    }
}
