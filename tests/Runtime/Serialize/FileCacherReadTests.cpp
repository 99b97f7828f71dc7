#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/FileSystem/AsyncReadManager.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "tests/Runtime/Serialize/FileSystem/FileSystemTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    return bytes;
}

std::string Locked(FileCacherRead& cacher, size_t block)
{
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    cacher.LockCacheBlock(block, &begin, &end);
    std::string bytes(reinterpret_cast<char*>(begin), end - begin);
    cacher.UnlockCacheBlock(block);
    return bytes;
}

TEST(FileCacherRead, BlocksMatchTheFileInAnyOrder)
{
    ScratchFolder scratch;
    std::string path = scratch / "blocks";
    std::string bytes = Pattern(1000);
    WriteLocalFile(path, bytes);
    FileCacherRead cacher(path.c_str(), 64);
    EXPECT_EQ(cacher.GetFileLength(), 1000u);
    EXPECT_EQ(cacher.GetCacheSize(), 64u);
    EXPECT_EQ(cacher.GetPathName(), path);

    const size_t blocks = (1000 + 63) / 64;
    for (size_t b = 0; b < blocks; ++b)
        ASSERT_EQ(Locked(cacher, b), bytes.substr(b * 64, 64)) << b;
    for (size_t b : {15, 3, 4, 0, 15, 14, 7, 7, 8})
        ASSERT_EQ(Locked(cacher, b), bytes.substr(b * 64, 64)) << b;
    EXPECT_EQ(Locked(cacher, 15).size(), 1000u - 15 * 64);
    EXPECT_EQ(Locked(cacher, 40), "");
}

TEST(FileCacherRead, TheLastBlockOfASerializedFileSizedFile)
{
    ScratchFolder scratch;
    std::string path = scratch / "ten-thousand";
    WriteLocalFile(path, Pattern(10000));
    FileCacherRead cacher(path.c_str(), 7168);
    EXPECT_EQ(Locked(cacher, 1).size(), 2832u);
    EXPECT_EQ(Locked(cacher, 0), Pattern(10000).substr(0, 7168));
}

TEST(FileCacherRead, ReadsAheadTheNextBlock)
{
    ScratchFolder scratch;
    std::string path = scratch / "ahead";
    std::string bytes = Pattern(300);
    WriteLocalFile(path, bytes);
    FileCacherRead cacher(path.c_str(), 100);

    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    cacher.LockCacheBlock(0, &begin, &end);
    // Commands run in order: once this direct read is done, the read-ahead of block 1 is too.
    char probe[1];
    cacher.DirectRead(probe, 0, 1);
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(100);
        file << std::string(200, '!');
    }
    // The reader's stream may buffer the old bytes; a fresh open reads what is on disk now.
    GetAsyncReadManager().CloseCachedFile(path.c_str());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(begin), end - begin), bytes.substr(0, 100));
    cacher.UnlockCacheBlock(0);
    // Block 1 was read before the change; block 2 is read after it.
    EXPECT_EQ(Locked(cacher, 1), bytes.substr(100, 100));
    EXPECT_EQ(Locked(cacher, 2), std::string(100, '!'));
    EXPECT_EQ(Locked(cacher, 0), bytes.substr(0, 100));
}

TEST(FileCacherRead, ALockedBlockKeepsItsBytesWhileOthersAreRead)
{
    ScratchFolder scratch;
    std::string path = scratch / "locked";
    std::string bytes = Pattern(1000);
    WriteLocalFile(path, bytes);
    FileCacherRead cacher(path.c_str(), 100);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    cacher.LockCacheBlock(5, &begin, &end);
    EXPECT_EQ(Locked(cacher, 7), bytes.substr(700, 100));
    EXPECT_EQ(Locked(cacher, 2), bytes.substr(200, 100));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(begin), end - begin), bytes.substr(500, 100));
    cacher.UnlockCacheBlock(5);
}

TEST(FileCacherRead, DirectReadsAcrossBlocks)
{
    ScratchFolder scratch;
    std::string path = scratch / "direct";
    std::string bytes = Pattern(3 * 7168 + 300);
    WriteLocalFile(path, bytes);
    FileCacherRead cacher(path.c_str(), 7168);
    std::vector<char> out(3 * 7168 + 100);
    cacher.DirectRead(out.data(), 100, out.size());
    EXPECT_EQ(std::string(out.data(), out.size()), bytes.substr(100, out.size()));

    std::string log = CaptureLog([&] { cacher.DirectRead(out.data(), bytes.size() - 10, 20); });
    EXPECT_NE(log.find("m_FileSize - position < size"), std::string::npos) << log;
    EXPECT_EQ(std::string(out.data(), 10), bytes.substr(bytes.size() - 10));
    // Past the end there is nothing to read: zeros, not what the destination held.
    EXPECT_EQ(std::string(out.data() + 10, 10), std::string(10, '\0'));
}

TEST(FileCacherRead, ADirectReadThatFailsLeavesZerosNotOldBytes)
{
    ScratchFolder scratch;
    std::string path = scratch / "shrinks-direct";
    std::string bytes = Pattern(3 * 7168);
    WriteLocalFile(path, bytes);
    FileCacherRead cacher(path.c_str(), 7168);
    std::filesystem::resize_file(path, 7168 + 50);
    GetAsyncReadManager().CloseCachedFile(path.c_str());
    std::vector<char> out(2 * 7168, 'x');
    std::string log = CaptureLog([&] { cacher.DirectRead(out.data(), 7168, out.size()); });
    EXPECT_NE(log.find("Reading block of file '" + path + "' failed"), std::string::npos) << log;
    EXPECT_EQ(std::string(out.data(), 50), bytes.substr(7168, 50));
    EXPECT_EQ(std::string(out.data() + 50, out.size() - 50), std::string(out.size() - 50, '\0'));
}

TEST(FileCacherRead, RelativePathsAreMadeAbsoluteAndClosedAtTheEnd)
{
    ScratchFolder scratch;
    WriteLocalFile(scratch / "rel", "first version");
    std::string previous = GetFileSystem().SetCurrentDirectory(scratch.Path().c_str());
    {
        FileCacherRead cacher("rel", 64);
        EXPECT_EQ(cacher.GetPathName(), scratch / "rel");
        EXPECT_EQ(Locked(cacher, 0), "first version");
    }
    // The reader's thread let go of the old file, so a replacement is read afresh.
    std::filesystem::remove(scratch / "rel");
    WriteLocalFile(scratch / "rel", "second version");
    {
        FileCacherRead cacher("rel", 64);
        EXPECT_EQ(Locked(cacher, 0), "second version");
    }
    GetFileSystem().SetCurrentDirectory(previous.c_str());
}

TEST(FileCacherRead, AFailedReadHandsOutZerosNotStaleBytes)
{
    ScratchFolder scratch;
    std::string path = scratch / "shrinks";
    WriteLocalFile(path, Pattern(400));
    FileCacherRead cacher(path.c_str(), 100);
    EXPECT_EQ(Locked(cacher, 0), Pattern(400).substr(0, 100));
    // The file shrinks under the reader: block 3, not read yet, can no longer be read whole.
    std::filesystem::resize_file(path, 250);
    // The reader's stream may still buffer the old bytes; a fresh open sees the short file.
    GetAsyncReadManager().CloseCachedFile(path.c_str());
    std::string block;
    std::string log = CaptureLog([&] { block = Locked(cacher, 3); });
    EXPECT_NE(log.find("Reading block of file '" + path + "' failed"), std::string::npos) << log;
    EXPECT_EQ(block, std::string(100, '\0'));
}
}
