#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Serialize/CachedBlockReader.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/ResourceImageSource.h"
#include "Runtime/Serialize/StreamReadCursor.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
const char kCorrupted[] = "The file 'MemoryStream' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]";

size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

dynamic_array<uint8_t> Pattern(size_t size)
{
    dynamic_array<uint8_t> bytes(kMemSerialization);
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(uint8_t(i * 7 + 3));
    return bytes;
}

// A memory source of any block size that records how it was read.
class RecordingCacher : public CacheReaderBase
{
public:
    RecordingCacher(const dynamic_array<uint8_t>& data, size_t blockSize) : m_Data(data), m_BlockSize(blockSize) {}
    void DirectRead(void* destination, size_t position, size_t size) override
    {
        directReads.push_back({position, size});
        std::memcpy(destination, m_Data.data() + position, size);
    }
    int LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) override
    {
        locks.push_back(block);
        const size_t start = std::min(block * m_BlockSize, m_Data.size());
        *begin = const_cast<uint8_t*>(m_Data.data()) + start;
        *end = *begin + std::min(m_BlockSize, m_Data.size() - start);
        return 1;
    }
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return "/data/recorded"; }
    size_t GetFileLength() const override { return m_Data.size(); }

    std::vector<std::pair<size_t, size_t>> directReads;
    std::vector<size_t> locks;

private:
    const dynamic_array<uint8_t>& m_Data;
    size_t m_BlockSize;
};

class FixedImage : public ResourceImageSource
{
public:
    FixedImage(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    const uint8_t* GetResourceImageData() const override { return m_Data; }
    size_t GetResourceImageSize() const override { return m_Size; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
};
} // namespace

TEST(CachedBlockReader, ValuesStraddlingABlockEndReadLikeContiguousOnes)
{
    dynamic_array<uint8_t> bytes = Pattern(600);
    MemoryCacheReader cacher(bytes);
    for (size_t start : {250u, 253u, 254u, 255u, 256u, 510u})
    {
        SCOPED_TRACE(start);
        CachedBlockReader reader;
        reader.InitRead(cacher, 0, bytes.size());
        reader.SetPosition(start);
        uint32_t value = 0;
        reader.Read(value);
        uint32_t expected;
        std::memcpy(&expected, bytes.data() + start, 4);
        EXPECT_EQ(value, expected);
        EXPECT_EQ(reader.GetPosition(), start + 4);
        EXPECT_FALSE(reader.IsOutOfBounds());
        EXPECT_EQ(reader.EndReading(), start + 4);
    }
    EXPECT_EQ(cacher.GetLockCount(), 0);
}

TEST(CachedBlockReader, ReadPastTheEndIsReportedOnceAndEveryLaterReadIsZero)
{
    dynamic_array<uint8_t> bytes = Pattern(100);
    MemoryCacheReader cacher(bytes);
    CachedBlockReader reader;
    reader.InitRead(cacher, 0, bytes.size());
    reader.SetPosition(96);
    uint8_t wide[8];
    std::memset(wide, 0xEE, sizeof(wide));
    uint32_t narrow = 77;
    uint8_t one = 9;
    const std::string log = CaptureLog([&] {
        reader.Read(wide, 8);
        // These would fit the locked block; nothing past the failure is delivered.
        reader.Read(narrow);
        reader.Read(&one, 1);
        reader.SetPosition(0);
        reader.Skip(2);
    });
    for (uint8_t byte : wide)
        EXPECT_EQ(byte, 0);
    EXPECT_EQ(narrow, 0u);
    EXPECT_EQ(one, 0);
    EXPECT_TRUE(reader.IsOutOfBounds());
    EXPECT_EQ(reader.GetPosition(), 96u);
    EXPECT_EQ(Count(log, kCorrupted), 1u) << log;
}

// Each way of leaving the range: the message names the cacher's path.
TEST(CachedBlockReader, EveryWayOutOfTheRangeIsRefused)
{
    dynamic_array<uint8_t> bytes = Pattern(1000);
    RecordingCacher cacher(bytes, 256);
    struct Case
    {
        const char* name;
        size_t start, size;
        std::function<void(CachedBlockReader&)> action;
        size_t positionAfter;
    };
    const std::vector<Case> cases = {
        {"skip past the range end", 0, 10, [](CachedBlockReader& r) { r.Skip(11); }, 0},
        {"position before the range", 100, 10, [](CachedBlockReader& r) { r.SetPosition(99); }, 100},
        {"position past the range", 100, 10, [](CachedBlockReader& r) { r.SetPosition(111); }, 100},
        {"read past the file", 990, 100,
         [](CachedBlockReader& r) {
             uint8_t b[20];
             r.Read(b, 20);
         },
         990},
        // The block after the first is cut at the range end as well, so another object's
        // bytes are never read on the inline path.
        {"inline read past a range that ends in the next block", 250, 50,
         [](CachedBlockReader& r) {
             uint8_t b[8];
             r.Read(b, 8);   // crosses into block 1
             r.Skip(40);     // now at 298
             uint32_t v;
             r.Read(v);      // 298..302 lies past 300
         },
         298},
        {"direct read longer than the range", 0, 300,
         [](CachedBlockReader& r) {
             std::vector<uint8_t> b(600);
             r.ReadDirect(b.data(), b.size());
         },
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CachedBlockReader reader;
        reader.InitRead(cacher, c.start, c.size);
        const std::string log = CaptureLog([&] { c.action(reader); });
        EXPECT_TRUE(reader.IsOutOfBounds());
        EXPECT_EQ(reader.GetPosition(), c.positionAfter);
        EXPECT_EQ(Count(log, "The file '/data/recorded' is corrupted! Remove it and launch orvex again!\n"
                             "[Position out of bounds!]"),
                  1u)
            << log;
    }
}

TEST(CachedBlockReader, DirectReadsMoveWholeBlocksStraightFromTheCacher)
{
    const size_t block = 7168;
    dynamic_array<uint8_t> bytes = Pattern(5 * block);
    RecordingCacher cacher(bytes, block);
    CachedBlockReader reader;
    reader.InitRead(cacher, 0, bytes.size());
    reader.SetPosition(100);
    std::vector<uint8_t> out(3 * block + 100);
    reader.ReadDirect(out.data(), out.size());
    EXPECT_EQ(std::memcmp(out.data(), bytes.data() + 100, out.size()), 0);
    // Head through the cache up to the block boundary, two whole blocks directly, the tail cached.
    ASSERT_EQ(cacher.directReads.size(), 1u);
    EXPECT_EQ(cacher.directReads[0].first, block);
    EXPECT_EQ(cacher.directReads[0].second, 2 * block);
    EXPECT_EQ(reader.GetPosition(), 100 + out.size());
    EXPECT_FALSE(reader.IsOutOfBounds());
}

TEST(CachedBlockReader, ReadAtSkipAndAlign)
{
    dynamic_array<uint8_t> bytes = Pattern(700);
    MemoryCacheReader cacher(bytes);
    CachedBlockReader reader;
    reader.InitRead(cacher, 0, bytes.size());
    uint16_t half = 0;
    reader.ReadAt(&half, 2, 511);
    uint16_t expected;
    std::memcpy(&expected, bytes.data() + 511, 2);
    EXPECT_EQ(half, expected);
    EXPECT_EQ(reader.GetPosition(), 513u);
    reader.Skip(300);
    EXPECT_EQ(reader.GetPosition(), 513u) << "a skip past the end does not move";
    EXPECT_TRUE(reader.IsOutOfBounds());

    // Alignment counts from the range start.
    const std::vector<std::pair<size_t, size_t>> aligns = {{0, 0}, {1, 4}, {3, 4}, {4, 4}, {5, 8}, {255, 256}};
    for (const auto& a : aligns)
    {
        CachedBlockReader aligned;
        aligned.InitRead(cacher, 0, bytes.size());
        aligned.Skip(a.first);
        aligned.Align();
        EXPECT_EQ(aligned.GetPosition(), a.second) << a.first;
    }
    CachedBlockReader offset;
    offset.InitRead(cacher, 2, 100);
    offset.Skip(1);
    offset.Align();
    EXPECT_EQ(offset.GetPosition(), 6u);
}

TEST(CachedBlockReader, ResourceImagePayloads)
{
    dynamic_array<uint8_t> bytes = Pattern(10);
    MemoryCacheReader cacher(bytes);
    const uint8_t payload[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    FixedImage loaded(payload, sizeof(payload));
    FixedImage notLoaded(nullptr, 0);
    const ResourceImageSource* groups[3] = {&loaded, nullptr, &notLoaded};

    CachedBlockReader reader;
    reader.InitRead(cacher, 0, bytes.size());
    reader.AttachResourceImages(groups, 3);
    reader.SelectResourceImage(0);
    EXPECT_EQ(reader.FetchResourceImageData(4, 12), payload + 4);

    const std::string message = "Resource image for 'MemoryStream' couldn't be loaded!";
    struct Case
    {
        const char* name;
        int group;
        size_t offset, size;
    };
    const std::vector<Case> refused = {
        {"no image for the group", 1, 0, 1},
        {"image not loaded", 2, 0, 1},
        {"group out of range", 5, 0, 1},
        {"bytes past the image", 0, 10, 7},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.name);
        reader.SelectResourceImage(c.group);
        const uint8_t* answer = reinterpret_cast<const uint8_t*>(1);
        const std::string log = CaptureLog([&] { answer = reader.FetchResourceImageData(c.offset, c.size); });
        EXPECT_EQ(answer, nullptr);
        EXPECT_NE(log.find(message), std::string::npos) << log;
    }
}

TEST(MemoryCacherReadBlocks, BlocksLengthsAndAddress)
{
    dynamic_array<uint8_t> first = Pattern(7168);
    dynamic_array<uint8_t> second = Pattern(7168);
    uint8_t* blocks[2] = {first.data(), second.data()};
    MemoryCacherReadBlocks cacher(blocks, 10000, 7168);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    cacher.LockCacheBlock(1, &begin, &end);
    EXPECT_EQ(begin, second.data());
    EXPECT_EQ(end - begin, 2832);
    cacher.LockCacheBlock(2, &begin, &end);
    EXPECT_EQ(begin, end);
    EXPECT_EQ(cacher.GetAddressOfMemory(), first.data());
    EXPECT_EQ(cacher.GetPathName(), "none");

    std::vector<uint8_t> out(200);
    cacher.DirectRead(out.data(), 7100, out.size());
    EXPECT_EQ(std::memcmp(out.data(), first.data() + 7100, 68), 0);
    EXPECT_EQ(std::memcmp(out.data() + 68, second.data(), 132), 0);
}

TEST(CacheBases, AddressOfMemoryIsAnErrorWhereUnsupported)
{
    dynamic_array<uint8_t> bytes(kMemSerialization);
    BlockMemoryCacheWriter writer(kMemSerialization);
    uint8_t* address = reinterpret_cast<uint8_t*>(1);
    const std::string log = CaptureLog([&] { address = writer.GetAddressOfMemory(); });
    EXPECT_EQ(address, nullptr);
    EXPECT_NE(log.find("GetAddressOfMemory called on CacheWriterBase which does not support it"), std::string::npos);

    dynamic_array<uint8_t> block = Pattern(10);
    RecordingCacher cacher(block, 256);
    const std::string readerLog = CaptureLog([&] { address = cacher.GetAddressOfMemory(); });
    EXPECT_EQ(address, nullptr);
    EXPECT_NE(readerLog.find("GetAddressOfMemory called on CacheReaderBase which does not support it"),
              std::string::npos);

    MemoryCacheReader memory(block);
    EXPECT_EQ(memory.GetAddressOfMemory(), block.data());
}

TEST(StreamReadCursor, CopiesReadOnFromTheSamePosition)
{
    dynamic_array<uint8_t> bytes = Pattern(600);
    MemoryCacheReader cacher(bytes);
    for (bool overCacher : {false, true})
    {
        SCOPED_TRACE(overCacher ? "cacher range" : "memory");
        StreamReadCursor cursor = overCacher ? StreamReadCursor(cacher, 100, 400) : StreamReadCursor(bytes.data() + 100, 400);
        cursor.Skip(250);
        StreamReadCursor copy(cursor);
        uint32_t fromCopy = 0, fromOriginal = 0;
        copy.Read(&fromCopy, 4);
        cursor.Read(&fromOriginal, 4);
        uint32_t expected;
        std::memcpy(&expected, bytes.data() + 350, 4);
        EXPECT_EQ(fromCopy, expected);
        EXPECT_EQ(fromOriginal, expected);
        EXPECT_EQ(copy.GetPosition(), 254u);

        CaptureLog([&] { copy.Skip(1000); });
        ASSERT_TRUE(copy.HasFailed());
        StreamReadCursor failed(bytes.data(), 4);
        failed = copy;
        EXPECT_TRUE(failed.HasFailed());
        EXPECT_FALSE(cursor.HasFailed());
    }
}
