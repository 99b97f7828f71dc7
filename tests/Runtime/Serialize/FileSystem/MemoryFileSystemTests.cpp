#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Runtime/Serialize/FileSystem/MemoryFile.h"
#include "Runtime/Serialize/FileSystem/MemoryFileSystem.h"
#include "Runtime/Serialize/FileSystem/MultiBlocksMemoryFileData.h"
#include "Runtime/Serialize/FileSystem/SingleBlockMemoryFileData.h"
#include "tests/Runtime/Serialize/FileSystem/FileSystemTestSupport.h"

namespace
{
class MemoryFileSystemTest : public testing::Test
{
protected:
    MemoryFileSystem fs{"mem:/"};

    bool Open(FileEntry& entry, const char* path, FileOpenMode mode)
    {
        BindEntry(entry, fs, path);
        return fs.Open(entry, mode, 0);
    }

    void WriteFile(const char* path, const std::string& bytes)
    {
        FileEntry entry;
        ASSERT_TRUE(Open(entry, path, kFileWrite));
        uint64_t written = 0;
        ASSERT_TRUE(fs.Write(entry, bytes.size(), bytes.data(), &written));
        ASSERT_EQ(written, bytes.size());
        ASSERT_TRUE(fs.Close(entry));
    }

    std::string ReadFile(const char* path)
    {
        FileEntry entry;
        if (!Open(entry, path, kFileRead))
            return "<unopenable>";
        std::string bytes(fs.Size(entry), '\0');
        uint64_t read = 0;
        fs.Read(entry, bytes.size(), bytes.data(), &read);
        fs.Close(entry);
        bytes.resize(read);
        return bytes;
    }

    std::vector<std::string> List(const char* path, bool recursive, uint32_t filter = 0)
    {
        FileEntry entry;
        BindEntry(entry, fs, path);
        dynamic_array<FileEntryInfo> list(kMemFile);
        uint32_t unused = 0;
        EXPECT_TRUE(fs.Enumerate(entry, list, recursive, &unused, filter));
        std::vector<std::string> paths;
        for (const FileEntryInfo& info : list)
            paths.push_back(info.path);
        return paths;
    }
};

TEST_F(MemoryFileSystemTest, KeysIgnoreCaseRootAndLeadingSlashes)
{
    struct Case
    {
        const char* path;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"mem:/A/b.txt", "a/b.txt"},
        {"mem:/a/B.TXT", "a/b.txt"},
        {"mem:///Dir", "dir"},
        {"prefix/mem:/X", "x"},
        {"no/root/Here", "no/root/here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fs.KeyOf(c.path), c.key) << c.path;
}

TEST_F(MemoryFileSystemTest, PathsThatDifferOnlyInCaseAreOneFile)
{
    WriteFile("mem:/A/b.txt", "first");
    EXPECT_EQ(ReadFile("mem:/a/B.TXT"), "first");
    WriteFile("mem:/a/B.TXT", "second");
    EXPECT_EQ(ReadFile("mem:/A/b.txt"), "second");
    EXPECT_EQ(List("mem:/", true).size(), 1u);
}

TEST_F(MemoryFileSystemTest, ServesPathsContainingTheRootAnywhere)
{
    EXPECT_TRUE(fs.ServesPath("mem:/x"));
    EXPECT_TRUE(fs.ServesPath("archive/mem:/x"));
    EXPECT_FALSE(fs.ServesPath("/mem/x"));
    EXPECT_TRUE(fs.IsAbsolutePath("mem:/x"));
    EXPECT_FALSE(fs.IsAbsolutePath("a/mem:/x"));
    EXPECT_EQ(fs.ToAbsolutePath("x/y"), "mem:/x/y");
    EXPECT_STREQ(fs.Name(), "Memory");
}

TEST_F(MemoryFileSystemTest, OpenModes)
{
    FileEntry missing;
    EXPECT_FALSE(Open(missing, "mem:/missing", kFileRead));
    FileEntry created;
    EXPECT_TRUE(Open(created, "mem:/created", kFileWrite));
    fs.Close(created);
    FileEntry bad;
    EXPECT_FALSE(Open(bad, "mem:/created", static_cast<FileOpenMode>(7)));

    WriteFile("mem:/append", "abc");
    FileEntry append;
    ASSERT_TRUE(Open(append, "mem:/append", kFileAppend));
    EXPECT_EQ(fs.Position(append), 3u);
    uint64_t written = 0;
    fs.Write(append, 2, "de", &written);
    fs.Close(append);
    EXPECT_EQ(ReadFile("mem:/append"), "abcde");

    FileEntry truncate;
    ASSERT_TRUE(Open(truncate, "mem:/append", kFileWrite));
    EXPECT_EQ(fs.Size(truncate), 0u);
    fs.Close(truncate);
}

TEST_F(MemoryFileSystemTest, ReadersShareAndWritersExclude)
{
    WriteFile("mem:/shared", "data");
    FileEntry reader1, reader2, writer, lateReader, secondWriter;
    ASSERT_TRUE(Open(reader1, "mem:/shared", kFileRead));
    ASSERT_TRUE(Open(reader2, "mem:/shared", kFileRead));
    EXPECT_FALSE(fs.IsLocked(reader1));
    ASSERT_TRUE(Open(writer, "mem:/shared", kFileReadWrite));
    EXPECT_TRUE(fs.IsLocked(writer));
    EXPECT_FALSE(Open(lateReader, "mem:/shared", kFileRead));
    EXPECT_FALSE(Open(secondWriter, "mem:/shared", kFileWrite));
    fs.Close(writer);
    // The readers still hold the data, so the node stays busy.
    EXPECT_FALSE(Open(lateReader, "mem:/shared", kFileRead));
    fs.Close(reader1);
    fs.Close(reader2);
    EXPECT_TRUE(Open(lateReader, "mem:/shared", kFileRead));
    fs.Close(lateReader);
}

TEST_F(MemoryFileSystemTest, CloseWithoutAnOpenFileSucceeds)
{
    FileEntry entry;
    BindEntry(entry, fs, "mem:/never");
    EXPECT_TRUE(fs.Close(entry));
    FileAccessor accessor;
    EXPECT_FALSE(accessor.Open(entry, kFileRead, 0));
    EXPECT_TRUE(accessor.Close());
}

TEST_F(MemoryFileSystemTest, SeekFromEachOrigin)
{
    WriteFile("mem:/seek", "0123456789");
    FileEntry entry;
    ASSERT_TRUE(Open(entry, "mem:/seek", kFileRead));
    struct Case
    {
        int64_t offset;
        FileSeekOrigin origin;
        bool succeeds;
        uint64_t position;
    };
    const std::vector<Case> cases = {
        {4, kSeekBegin, true, 4},   {2, kSeekCurrent, true, 6},  {3, kSeekEnd, true, 7},
        {0, kSeekEnd, true, 10},    {1, kSeekCurrent, false, 10}, {-20, kSeekCurrent, false, 10},
        {11, kSeekBegin, false, 10}, {10, kSeekEnd, true, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(fs.Seek(entry, c.offset, c.origin), c.succeeds) << c.offset << " " << c.origin;
        EXPECT_EQ(fs.Position(entry), c.position) << c.offset << " " << c.origin;
    }
    char byte = 0;
    uint64_t read = 0;
    EXPECT_TRUE(fs.Read(entry, 1, &byte, &read));
    EXPECT_EQ(byte, '0');
    fs.Close(entry);
}

TEST_F(MemoryFileSystemTest, ReadOnlyFilesRefuseWrites)
{
    WriteFile("mem:/ro", "x");
    FileEntry entry;
    ASSERT_TRUE(Open(entry, "mem:/ro", kFileRead));
    uint64_t written = 0;
    EXPECT_FALSE(fs.Write(entry, 1, "y", &written));
    EXPECT_FALSE(fs.SetLength(entry, 0));
    fs.Close(entry);
    EXPECT_EQ(ReadFile("mem:/ro"), "x");
}

TEST_F(MemoryFileSystemTest, DeleteDirectories)
{
    FileEntry dir, file, neighbour;
    BindEntry(dir, fs, "mem:/dir");
    EXPECT_TRUE(fs.MakeDirectory(dir));
    EXPECT_FALSE(fs.MakeDirectory(dir));
    EXPECT_TRUE(fs.IsDirectory(dir));
    WriteFile("mem:/dir/a", "1");
    WriteFile("mem:/dir/sub/b", "2");
    WriteFile("mem:/dirx", "3");

    EXPECT_FALSE(fs.Delete(dir, false));
    EXPECT_EQ(ReadFile("mem:/dir/a"), "1");
    EXPECT_TRUE(fs.Delete(dir, true));
    BindEntry(file, fs, "mem:/dir/sub/b");
    EXPECT_FALSE(fs.Exists(file));
    BindEntry(neighbour, fs, "mem:/dirx");
    EXPECT_TRUE(fs.Exists(neighbour));
    FileEntry root;
    BindEntry(root, fs, "mem:/");
    EXPECT_FALSE(fs.Delete(root, true));
    EXPECT_TRUE(fs.Delete(neighbour, false));
    EXPECT_TRUE(fs.HoldsOnlyRoot());
}

TEST_F(MemoryFileSystemTest, ListingsInKeyOrderWithFilters)
{
    FileEntry dir;
    BindEntry(dir, fs, "mem:/d");
    fs.MakeDirectory(dir);
    FileEntry sub;
    BindEntry(sub, fs, "mem:/d/sub");
    fs.MakeDirectory(sub);
    WriteFile("mem:/d/b", "");
    WriteFile("mem:/d/a", "");
    WriteFile("mem:/d/sub/c", "");
    WriteFile("mem:/top", "");

    EXPECT_EQ(List("mem:/d", false), (std::vector<std::string>{"mem:/d/a", "mem:/d/b", "mem:/d/sub"}));
    EXPECT_EQ(List("mem:/d/", true), (std::vector<std::string>{"mem:/d/a", "mem:/d/b", "mem:/d/sub", "mem:/d/sub/c"}));
    EXPECT_EQ(List("d", false), (std::vector<std::string>{"d/a", "d/b", "d/sub"}));
    EXPECT_EQ(List("mem:/", false), (std::vector<std::string>{"mem:/d", "mem:/top"}));
    // Only directories; the children of a filtered directory are still listed.
    EXPECT_EQ(List("mem:/d", false, kSkipVisibleFiles | kSkipHiddenFiles), (std::vector<std::string>{"mem:/d/sub"}));
    EXPECT_EQ(List("mem:/d", true, kSkipVisibleDirectories), (std::vector<std::string>{"mem:/d/a", "mem:/d/b", "mem:/d/sub/c"}));

    FileEntry missing;
    BindEntry(missing, fs, "mem:/nothing");
    dynamic_array<FileEntryInfo> list(kMemFile);
    uint32_t unused = 0;
    EXPECT_FALSE(fs.Enumerate(missing, list, false, &unused, 0));
}

TEST_F(MemoryFileSystemTest, ParentDirectoryAnswersWhetherItsNodeExists)
{
    std::string parent;
    EXPECT_FALSE(fs.ParentDirectory("mem:/p/file", parent));
    EXPECT_EQ(parent, "mem:/p");
    FileEntry dir;
    BindEntry(dir, fs, "mem:/p");
    fs.MakeDirectory(dir);
    EXPECT_TRUE(fs.ParentDirectory("mem:/p/file", parent));
}

TEST_F(MemoryFileSystemTest, SingleBlockFilesWrapCallerBytes)
{
    char borrowed[4] = {'w', 'x', 'y', 'z'};
    fs.CreateSingleBlockFile("mem:/borrowed", borrowed, sizeof(borrowed), false);
    EXPECT_EQ(ReadFile("mem:/borrowed"), "wxyz");
    FileEntry entry;
    ASSERT_TRUE(Open(entry, "mem:/borrowed", kFileReadWrite));
    uint64_t written = 0;
    // Borrowed storage has a fixed capacity: the write is cut at its end.
    EXPECT_TRUE(fs.WriteAt(entry, 2, 5, "ABCDE", &written));
    EXPECT_EQ(written, 2u);
    fs.Close(entry);
    EXPECT_EQ(std::string(borrowed, 4), "wxAB");

    void* owned = ORVEX_MALLOC(kMemFile, 3);
    std::memcpy(owned, "own", 3);
    fs.CreateSingleBlockFile("mem:/owned", owned, 3, true);
    EXPECT_EQ(ReadFile("mem:/owned"), "own");

    fs.CreateSingleBlockFile("mem:/reserved", nullptr, 64, false);
    EXPECT_EQ(ReadFile("mem:/reserved"), "");
    WriteFile("mem:/reserved", std::string(100, 'r'));
    EXPECT_EQ(ReadFile("mem:/reserved"), std::string(100, 'r'));
}

TEST(MultiBlocksMemoryFileData, BlocksAcrossBordersAndGaps)
{
    MultiBlocksMemoryFileData* data = ORVEX_NEW(MultiBlocksMemoryFileData, kMemFile)(kMemFile);
    std::vector<uint8_t> bytes(5000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    EXPECT_EQ(data->Write(0, bytes.size(), bytes.data()), 5000u);
    EXPECT_TRUE(data->HasBlock(0));
    EXPECT_TRUE(data->HasBlock(1));
    EXPECT_FALSE(data->HasBlock(2));

    uint8_t border[10];
    EXPECT_EQ(data->Read(4090, 10, border), 10u);
    EXPECT_EQ(std::memcmp(border, bytes.data() + 4090, 10), 0);

    data->SetLength(4500);
    EXPECT_EQ(data->Size(), 4500u);
    std::vector<uint8_t> kept(4500);
    EXPECT_EQ(data->Read(0, 5000, kept.data()), 4500u);
    EXPECT_EQ(std::memcmp(kept.data(), bytes.data(), 4500), 0);
    // Growing again shows zeros, not the bytes that were cut off.
    data->SetLength(5000);
    uint8_t regrown[10];
    EXPECT_EQ(data->Read(4600, 10, regrown), 10u);
    for (uint8_t b : regrown)
        EXPECT_EQ(b, 0);

    const uint8_t* whole = nullptr;
    data->Lock(&whole);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(std::memcmp(whole, bytes.data(), 4500), 0);
    data->Unlock(whole);
    data->Release(kMemFile);

    MultiBlocksMemoryFileData* sparse = ORVEX_NEW(MultiBlocksMemoryFileData, kMemFile)(kMemFile);
    EXPECT_EQ(sparse->Write(10000, 1, "q"), 1u);
    EXPECT_FALSE(sparse->HasBlock(0));
    EXPECT_FALSE(sparse->HasBlock(1));
    EXPECT_TRUE(sparse->HasBlock(2));
    std::vector<uint8_t> zeros(10001, 0xFF);
    EXPECT_EQ(sparse->Read(0, zeros.size(), zeros.data()), 10001u);
    for (size_t i = 0; i < 10000; ++i)
        ASSERT_EQ(zeros[i], 0) << i;
    EXPECT_EQ(zeros[10000], 'q');
    sparse->Release(kMemFile);
}

TEST(MemoryFile, KeepsOldDataAfterTheNodeIsReplaced)
{
    MemoryFileSystem fs("mem:/");
    FileEntry writer;
    BindEntry(writer, fs, "mem:/swap");
    ASSERT_TRUE(fs.Open(writer, kFileWrite, 0));
    uint64_t written = 0;
    fs.Write(writer, 3, "old", &written);
    fs.Close(writer);

    FileEntry reader;
    BindEntry(reader, fs, "mem:/swap");
    ASSERT_TRUE(fs.Open(reader, kFileRead, 0));
    char fresh[3] = {'n', 'e', 'w'};
    fs.CreateSingleBlockFile("mem:/swap", fresh, 3, false);
    char seen[3] = {};
    uint64_t read = 0;
    EXPECT_TRUE(fs.ReadAt(reader, 0, 3, seen, &read));
    EXPECT_EQ(std::string(seen, 3), "old");
    fs.Close(reader);
}
}
