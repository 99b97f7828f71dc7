#include <gtest/gtest.h>
#include <string>
#include "Runtime/Serialize/FileSystem/AssetBundleFileSystem.h"
#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/MemoryFileSystem.h"
#include "tests/Runtime/Serialize/FileSystem/FileSystemTestSupport.h"

namespace
{
std::string ReadThroughEntry(const char* path, std::string* fileSystemName = nullptr)
{
    FileEntry entry(path);
    if (fileSystemName != nullptr)
        *fileSystemName = entry.fileSystem != nullptr ? entry.fileSystem->Name() : "";
    FileAccessor file;
    if (!file.Open(entry, kFileRead, 0))
        return "<unopenable>";
    std::string bytes(file.Size(), '\0');
    uint64_t read = 0;
    if (!bytes.empty())
        file.Read(bytes.size(), bytes.data(), &read);
    bytes.resize(read);
    return bytes;
}

class AssetBundleFileSystemTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (const char* path : {"mem:/bundle/first", "mem:/bundle/second"})
            GetFileSystem().Delete(path, false);
    }

    void WriteMemory(const char* path, const std::string& bytes)
    {
        GetFileSystem().MountMemoryFileSystem();
        FileAccessor file;
        ASSERT_TRUE(file.OpenPath(path, kFileWrite, 0));
        uint64_t written = 0;
        file.Write(bytes.size(), bytes.data(), &written);
        file.Close();
    }
};

TEST_F(AssetBundleFileSystemTest, RedirectsOpenTheTargetFileSystem)
{
    ScratchFolder scratch;
    WriteLocalFile(scratch / "cached.dat", "on disk");
    WriteMemory("mem:/bundle/first", "in memory");

    AssetBundleFileSystem* archive = GetAssetBundleFileSystem();
    archive->AddRedirect("archive:/CAB-memory", "mem:/bundle/first");
    archive->AddRedirect("archive://CAB-disk", (scratch / "cached.dat").c_str());
    EXPECT_TRUE(GetFileSystem().IsMounted(archive));

    std::string name;
    EXPECT_EQ(ReadThroughEntry("archive:/CAB-memory", &name), "in memory");
    EXPECT_EQ(name, "Memory");
    EXPECT_EQ(ReadThroughEntry("archive:/CAB-disk", &name), "on disk");
    EXPECT_EQ(name, "Local");
    FileEntry rewritten("archive:/CAB-memory");
    EXPECT_STREQ(rewritten.path, "mem:/bundle/first");
}

TEST_F(AssetBundleFileSystemTest, LaterTargetsReplaceEarlierOnes)
{
    WriteMemory("mem:/bundle/first", "1");
    WriteMemory("mem:/bundle/second", "2");
    AssetBundleFileSystem* archive = GetAssetBundleFileSystem();
    archive->AddRedirect("archive:/twice", "mem:/bundle/first");
    FileEntry early("archive:/twice");
    archive->AddRedirect("archive:/twice", "mem:/bundle/second");
    EXPECT_EQ(ReadThroughEntry("archive:/twice"), "2");
    // An entry keeps the binding it was built with.
    EXPECT_STREQ(early.path, "mem:/bundle/first");
}

TEST_F(AssetBundleFileSystemTest, UnknownAndDifferentlyCasedNamesFail)
{
    WriteMemory("mem:/bundle/first", "x");
    AssetBundleFileSystem* archive = GetAssetBundleFileSystem();
    archive->AddRedirect("archive:/Cased", "mem:/bundle/first");
    for (const char* path : {"archive:/unknown", "archive:/cased", "archive:/CASED"})
    {
        FileEntry entry(path);
        EXPECT_STREQ(entry.fileSystem->Name(), "Local") << path;
        EXPECT_FALSE(entry.fileSystem->Exists(entry)) << path;
        EXPECT_EQ(ReadThroughEntry(path), "<unopenable>") << path;
    }
    // Reserved keys are ignored.
    archive->AddRedirect("archive:/", "mem:/bundle/first");
    archive->AddRedirect("archive:/<>", "mem:/bundle/first");
    std::string target;
    EXPECT_FALSE(archive->FindRedirect("archive:/<>", target));
}

TEST_F(AssetBundleFileSystemTest, ARedirectToAnotherArchivePathDoesNotLoop)
{
    AssetBundleFileSystem* archive = GetAssetBundleFileSystem();
    archive->AddRedirect("archive:/loop-a", "archive:/loop-b");
    archive->AddRedirect("archive:/loop-b", "archive:/loop-a");
    FileEntry entry("archive:/loop-a");
    EXPECT_STREQ(entry.fileSystem->Name(), "Local");
    EXPECT_STREQ(entry.path, "archive:/loop-b");
}

TEST(AssetBundleFileSystem, KeysAndAbsolutePaths)
{
    AssetBundleFileSystem archive("archive:/");
    EXPECT_EQ(archive.KeyOf("archive:/a/B"), "a/B");
    EXPECT_EQ(archive.KeyOf("archive:///x"), "x");
    EXPECT_EQ(archive.KeyOf("/plain"), "plain");
    EXPECT_TRUE(archive.ServesPath("archive:/x"));
    EXPECT_FALSE(archive.ServesPath("x/archive:/y"));
    EXPECT_EQ(archive.ToAbsolutePath("name"), "archive:/name");
    EXPECT_EQ(archive.ToAbsolutePath("archive:/name"), "archive:/name");
    EXPECT_STREQ(archive.Name(), "ArchiveRedirect");
    FileEntry entry;
    EXPECT_FALSE(archive.Open(entry, kFileRead, 0));
    EXPECT_TRUE(archive.DeleteRecursive(entry));
}
}
