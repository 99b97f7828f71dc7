#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/FileSystem/StreamedResource.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"

namespace
{
std::vector<uint8_t> Write(StreamedResource& value)
{
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    writer.Transfer(value, "Base");
    return std::vector<uint8_t>(out.begin(), out.end());
}

template <class Pass>
bool Read(const std::vector<uint8_t>& bytes, StreamedResource& value)
{
    Pass reader(bytes.data(), bytes.size(), 0, kMemSerialization);
    reader.Transfer(value, "Base");
    return !reader.HasFailed() && reader.GetPosition() == bytes.size();
}

TEST(StreamedResource, StoredLayoutAndRoundTrips)
{
    struct Case
    {
        std::string source;
        uint64_t offset;
        uint64_t size;
    };
    const std::vector<Case> cases = {
        {"", 0, 0},
        {"a.resS", 1, 2},
        {"archive:/CAB-abcd/CAB-abcd.resS", 0x0102030405060708ull, 0xFFFFFFFF00000001ull},
    };
    for (const Case& c : cases)
    {
        StreamedResource value;
        value.m_Source = c.source;
        value.m_Offset = c.offset;
        value.m_Size = c.size;
        std::vector<uint8_t> bytes = Write(value);
        size_t padded = (c.source.size() + 3) / 4 * 4;
        ASSERT_EQ(bytes.size(), 4 + padded + 16) << c.source;
        int32_t length = 0;
        std::memcpy(&length, bytes.data(), 4);
        EXPECT_EQ(length, static_cast<int32_t>(c.source.size()));
        uint64_t offset = 0;
        std::memcpy(&offset, bytes.data() + 4 + padded, 8);
        EXPECT_EQ(offset, c.offset);

        StreamedResource read;
        EXPECT_TRUE(Read<StreamReadTransfer>(bytes, read)) << c.source;
        EXPECT_EQ(read, value);

        // Big-endian data: each field's bytes reversed in place.
        std::vector<uint8_t> swapped = bytes;
        std::reverse(swapped.begin(), swapped.begin() + 4);
        std::reverse(swapped.begin() + 4 + padded, swapped.begin() + 4 + padded + 8);
        std::reverse(swapped.begin() + 4 + padded + 8, swapped.end());
        StreamedResource swappedRead;
        EXPECT_TRUE(Read<SwappedStreamReadTransfer>(swapped, swappedRead)) << c.source;
        EXPECT_EQ(swappedRead, value);
    }
    StreamedResource a, b;
    b.m_Size = 1;
    EXPECT_NE(a, b);
}
}
