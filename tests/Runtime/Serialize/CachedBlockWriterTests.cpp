#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Serialize/CachedBlockWriter.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"

namespace
{
std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 13 + 1);
    return bytes;
}

// Provides a fixed number of blocks, then refuses.
class LimitedCacher : public CacheWriterBase
{
public:
    explicit LimitedCacher(size_t blocks) : m_Storage(blocks * 16), m_Blocks(blocks) {}
    bool CompletedWriting(size_t size) override
    {
        completedSize = size;
        return true;
    }
    int LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) override
    {
        if (block >= m_Blocks)
        {
            *begin = *end = nullptr;
            return 0;
        }
        *begin = m_Storage.data() + block * 16;
        *end = *begin + 16;
        return 1;
    }
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return 16; }
    std::string GetPathName() const override { return "limited"; }
    size_t GetFileLength() const override { return m_Storage.size(); }

    size_t completedSize = 0;

private:
    std::vector<uint8_t> m_Storage;
    size_t m_Blocks;
};
} // namespace

TEST(MemoryCacheWriter, ArraySizeOnCompletion)
{
    struct Case
    {
        size_t written;
        size_t capacityWhileWriting;
    };
    for (const Case& c : std::vector<Case>{{0, 256}, {255, 256}, {256, 512}, {257, 512}, {1000, 1024}})
    {
        SCOPED_TRACE(c.written);
        dynamic_array<uint8_t> array(kMemSerialization);
        MemoryCacheWriter cacher(array);
        CachedBlockWriter writer;
        writer.InitWrite(cacher);
        const std::vector<uint8_t> bytes = Pattern(c.written);
        for (uint8_t byte : bytes)
            writer.Write(byte);
        EXPECT_EQ(writer.GetPosition(), c.written);
        EXPECT_GE(array.capacity(), c.capacityWhileWriting);
        EXPECT_TRUE(writer.CompleteWriting());
        EXPECT_EQ(array.size(), c.written);
        EXPECT_EQ(array.capacity(), c.written);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), array.begin()));
        EXPECT_EQ(cacher.GetLockCount(), 0);
    }
}

TEST(CachedBlockWriter, AlignWritesZerosFromTheBlockStart)
{
    for (size_t before : {5u, 8u, 255u, 256u, 257u})
    {
        SCOPED_TRACE(before);
        dynamic_array<uint8_t> array(kMemSerialization);
        MemoryCacheWriter cacher(array);
        CachedBlockWriter writer;
        writer.InitWrite(cacher);
        const std::vector<uint8_t> bytes(before, 0xFF);
        writer.WriteDirect(bytes.data(), bytes.size());
        writer.Align();
        ASSERT_TRUE(writer.CompleteWriting());
        const size_t expected = (before + 3) / 4 * 4;
        ASSERT_EQ(array.size(), expected);
        for (size_t i = before; i < expected; ++i)
            EXPECT_EQ(array[i], 0);
    }
}

TEST(CachedBlockWriter, SlowWritesLargerThanABlockAreDropped)
{
    dynamic_array<uint8_t> array(kMemSerialization);
    MemoryCacheWriter cacher(array);
    CachedBlockWriter writer;
    writer.InitWrite(cacher);
    const std::vector<uint8_t> bytes = Pattern(300);
    writer.WriteSlow(bytes.data(), 256);
    EXPECT_EQ(writer.GetPosition(), 256u);
    EXPECT_FALSE(writer.HasFailed());
    writer.WriteSlow(bytes.data(), 300);
    EXPECT_EQ(writer.GetPosition(), 256u);
    EXPECT_TRUE(writer.HasFailed());
    // What follows a lost write would be out of step; nothing more is written.
    writer.Write(bytes[0]);
    EXPECT_EQ(writer.GetPosition(), 256u);
    EXPECT_FALSE(writer.CompleteWriting()) << "the dropped write is reported";
    EXPECT_EQ(array.size(), 256u);
}

TEST(CachedBlockWriter, ARefusedBlockFailsTheWrite)
{
    LimitedCacher cacher(2);
    CachedBlockWriter writer;
    writer.InitWrite(cacher);
    const std::vector<uint8_t> bytes = Pattern(40);
    writer.WriteDirect(bytes.data(), 40);
    EXPECT_TRUE(writer.HasFailed());
    EXPECT_FALSE(writer.CompleteWriting());
}

TEST(BlockMemoryCacheWriter, WritesBlocksThatReadBackWhole)
{
    for (size_t size : {0u, 100u, 256u, 600u, 1024u})
    {
        SCOPED_TRACE(size);
        BlockMemoryCacheWriter cacher(kMemSerialization);
        dynamic_array<int32_t> values(kMemSerialization);
        for (size_t i = 0; i < size; ++i)
            values.push_back(int32_t(i * 3 - 7));
        size_t written;
        {
            StreamWriteTransfer transfer(cacher, 0);
            transfer.Transfer(values, "values");
            written = transfer.GetPosition();
            ASSERT_TRUE(transfer.CompleteWriting());
        }
        EXPECT_EQ(written, 4 + 4 * size);
        EXPECT_EQ(cacher.GetSize(), written);
        EXPECT_EQ(cacher.GetBlockCount(), written / 256 + 1);

        MemoryCacherReadBlocks reader(cacher.GetBlocks(), cacher.GetSize(), 256);
        dynamic_array<int32_t> read(kMemSerialization);
        StreamReadTransfer transfer(reader, 0, cacher.GetSize(), 0, kMemSerialization);
        transfer.Transfer(read, "values");
        EXPECT_FALSE(transfer.HasFailed());
        EXPECT_EQ(transfer.GetPosition(), written);
        ASSERT_EQ(read.size(), size);
        for (size_t i = 0; i < size; ++i)
            EXPECT_EQ(read[i], values[i]);
    }
}

// Appending to an array keeps its size exact after every call, across block ends.
TEST(StreamWriteTransfer, AppendingToAnArrayKeepsItExact)
{
    dynamic_array<uint8_t> out(kMemSerialization);
    out.push_back(0x55);
    out.push_back(0x66);
    StreamWriteTransfer writer(out, 0);
    size_t expected = 2;
    for (int i = 0; i < 200; ++i)
    {
        int32_t value = i;
        writer.Transfer(value, "v");
        expected += 4;
        ASSERT_EQ(out.size(), expected);
        if (i % 7 == 0)
        {
            uint8_t byte = 1;
            writer.Transfer(byte, "b");
            writer.Align();
            expected += 4;
            ASSERT_EQ(out.size(), expected);
        }
    }
    EXPECT_EQ(writer.GetPosition(), expected - 2);
    EXPECT_EQ(out[0], 0x55);
    EXPECT_EQ(out[1], 0x66);
    int32_t first;
    std::memcpy(&first, out.data() + 2, 4);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(out[6], 1);
    EXPECT_EQ(out[7], 0);
    int32_t last;
    std::memcpy(&last, out.data() + expected - 4, 4);
    EXPECT_EQ(last, 199);
}
