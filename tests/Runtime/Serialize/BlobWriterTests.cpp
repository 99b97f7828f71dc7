#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Serialize/BlobWriter.h"

namespace
{
std::vector<uint8_t> Bytes(const dynamic_array<uint8_t>& a)
{
    return std::vector<uint8_t>(a.begin(), a.end());
}

// A record of one offset pointer (to a uint32 record, 4-byte aligned) and one uint32.
void WriteLinkRecord(BlobWriter& writer, const uint32_t* pointee, uint32_t value)
{
    const size_t pointerWidth = 8; // 4 and 4 skipped on the running platform, else 8 wide
    writer.Push(pointerWidth + 4, nullptr, 8);
    BlobOffsetLocation location;
    writer.WriteOffsetPtr(pointee != nullptr, &location, 4);
    if (pointee != nullptr)
    {
        ASSERT_TRUE(writer.HasPushPending());
        uint32_t copy = *pointee;
        writer.Push(4, pointee, 4);
        writer.TransferBasicData(copy);
        writer.Pop();
    }
    writer.TransferBasicData(value);
    writer.Pop();
}
} // namespace

TEST(BlobWriter, NullPointerWritesZeroAndOpensNoBlock)
{
    dynamic_array<uint8_t> out;
    BlobWriter writer(out, 0);
    EXPECT_TRUE(writer.HasPushPending());
    WriteLinkRecord(writer, nullptr, 0x11223344u);
    EXPECT_FALSE(writer.HasPushPending());
    EXPECT_EQ(Bytes(out), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11}));
}

TEST(BlobWriter, PointerWidthsByTarget)
{
    struct Case
    {
        int target;
        uint32_t flags;
        std::vector<uint8_t> expected;
    };
    const uint32_t pointee = 0xA1B2C3D4u;
    const std::vector<Case> cases = {
        // Running platform: 4-byte offset, 4 skipped bytes; the pointee lands at 12.
        {-2, 0, {12, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0xD4, 0xC3, 0xB2, 0xA1}},
        // Wide target: 8-byte offset, no padding.
        {24, 0, {12, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0xD4, 0xC3, 0xB2, 0xA1}},
        {19, kSwapEndianess, {0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 7, 0xA1, 0xB2, 0xC3, 0xD4}},
        {-2, kSwapEndianess, {0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 7, 0xA1, 0xB2, 0xC3, 0xD4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        dynamic_array<uint8_t> out;
        BlobWriter writer(out, c.flags, c.target);
        EXPECT_EQ(writer.NeedsPointerPadding(), c.target == -2);
        WriteLinkRecord(writer, &pointee, 7);
        EXPECT_EQ(Bytes(out), c.expected);
    }
}

TEST(BlobWriter, PointerToSixteenByteAlignedRecordAfterThirtySevenBytes)
{
    dynamic_array<uint8_t> out;
    BlobWriter writer(out, 0, 24);
    writer.Push(37, nullptr, 16);
    writer.Align(16);
    for (int i = 0; i < 29; ++i)
    {
        uint8_t b = 0xFF;
        writer.TransferBasicData(b);
    }
    BlobOffsetLocation location;
    writer.WriteOffsetPtr(true, &location, 16);
    EXPECT_EQ(location.pointerPosition, 29u);
    EXPECT_EQ(location.targetPosition, 48u);
    EXPECT_EQ(location.sizeBeforeAlignment, 37u);
    float value = 1.0f;
    writer.Push(4, &value, 16);
    writer.TransferBasicData(value);
    writer.Pop();
    writer.Pop();
    ASSERT_EQ(out.size(), 52u);
    uint64_t stored;
    std::memcpy(&stored, out.data() + 29, 8);
    EXPECT_EQ(stored, 48u - 29u);
    for (size_t i = 37; i < 48; ++i)
        EXPECT_EQ(out[i], 0) << i;
    float read;
    std::memcpy(&read, out.data() + 48, 4);
    EXPECT_EQ(read, 1.0f);

    BlobOffsetLocation none;
    BlobWriter other(out, 0);
    other.Push(8, nullptr, 4);
    other.WriteOffsetPtr(false, &none, 4);
    EXPECT_EQ(none.pointerPosition, 0xFFFFFu);
    EXPECT_EQ(none.targetPosition, 0xFFFFFu);
    EXPECT_EQ(none.sizeBeforeAlignment, 0xFFFFFu);
}

TEST(BlobWriter, ReversedValueAndFinishedBlob)
{
    dynamic_array<uint8_t> out;
    BlobWriter writer(out, kSwapEndianess);
    writer.Push(4, nullptr, 16);
    uint32_t one = 1;
    writer.TransferBasicData(one);
    EXPECT_EQ(Bytes(out), (std::vector<uint8_t>{0, 0, 0, 1}));
    size_t size = 0;
    void* blob = writer.FinishBlob(kMemAnimation, size);
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(blob) % 16, 0u);
    EXPECT_EQ(std::memcmp(blob, out.data(), 4), 0);
    ORVEX_FREE(kMemAnimation, blob);
}
