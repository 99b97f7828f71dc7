#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/file.h>
#include <vector>
#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/LocalFileSystemiPhone.h"
#include "tests/Runtime/Serialize/FileSystem/FileSystemTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
class LocalFileSystemTest : public testing::Test
{
protected:
    LocalFileSystemiPhone& fs = *GetFileSystem().Local();
    ScratchFolder scratch;

    FileEntry Entry(const std::string& name) { return FileEntry((scratch / name).c_str()); }

    std::vector<std::string> List(const std::string& name, bool recursive, uint32_t filter)
    {
        FileEntry entry = Entry(name);
        dynamic_array<FileEntryInfo> list(kMemFile);
        uint32_t unused = 0;
        EXPECT_TRUE(fs.Enumerate(entry, list, recursive, &unused, filter));
        std::vector<std::string> names;
        for (const FileEntryInfo& info : list)
            names.push_back(std::string(info.path).substr(scratch.Path().size() + 1));
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(LocalFileSystemTest, OpenModes)
{
    FileEntry missing = Entry("missing");
    EXPECT_FALSE(fs.Open(missing, kFileRead, 0));
    EXPECT_FALSE(fs.Open(missing, static_cast<FileOpenMode>(4), 0));
    EXPECT_FALSE(std::filesystem::exists(scratch / "missing"));
    EXPECT_TRUE(fs.Open(missing, kFileReadWrite, 0));
    EXPECT_TRUE(fs.Close(missing));
    EXPECT_TRUE(std::filesystem::exists(scratch / "missing"));

    WriteLocalFile(scratch / "log", "abc");
    FileEntry append = Entry("log");
    ASSERT_TRUE(fs.Open(append, kFileAppend, 0));
    uint64_t written = 0;
    EXPECT_TRUE(fs.Write(append, 2, "de", &written));
    EXPECT_TRUE(fs.Close(append));
    EXPECT_EQ(ReadLocalFile(scratch / "log"), "abcde");
    EXPECT_EQ(fs.Size(append), 5u);
    EXPECT_TRUE(fs.SetLength(append, 2));
    EXPECT_EQ(ReadLocalFile(scratch / "log"), "ab");
}

TEST_F(LocalFileSystemTest, ReadAndReadAtAtTheEnd)
{
    WriteLocalFile(scratch / "f", "xyz");
    FileEntry entry = Entry("f");
    ASSERT_TRUE(fs.Open(entry, kFileRead, 0));
    char buffer[8];
    uint64_t read = 99;
    EXPECT_TRUE(fs.ReadAt(entry, 1, 8, buffer, &read));
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(fs.Position(entry), 3u);
    EXPECT_FALSE(fs.Read(entry, 4, buffer, &read));
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(fs.ReadAt(entry, 3, 4, buffer, &read));
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(fs.Seek(entry, -2, kSeekEnd));
    EXPECT_TRUE(fs.Read(entry, 1, buffer, &read));
    EXPECT_EQ(buffer[0], 'y');
    EXPECT_TRUE(fs.Close(entry));
    EXPECT_TRUE(fs.Close(entry));
    EXPECT_FALSE(fs.Seek(entry, 0, kSeekBegin));
    EXPECT_EQ(fs.Position(entry), 0u);
}

TEST_F(LocalFileSystemTest, AShortWriteFails)
{
    FileEntry full("/dev/full");
    ASSERT_TRUE(fs.Open(full, kFileWrite, 0));
    std::string bytes(100000, 'z');
    uint64_t written = 0;
    EXPECT_FALSE(fs.Write(full, bytes.size(), bytes.data(), &written));
    EXPECT_LT(written, bytes.size());
    fs.Close(full);
}

TEST_F(LocalFileSystemTest, ParentDirectoryAndFileName)
{
    struct Case
    {
        const char* path;
        bool found;
        const char* parent;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"a/b/", true, "a", ""},       {"file", false, "", "file"}, {"/top", true, "", "top"},
        {"a\\b\\c", true, "a/b", "c"}, {"x/y", true, "x", "y"},
    };
    for (const Case& c : cases)
    {
        std::string parent = "unchanged";
        EXPECT_EQ(fs.ParentDirectory(c.path, parent), c.found) << c.path;
        EXPECT_EQ(parent, c.found ? c.parent : "unchanged") << c.path;
        EXPECT_STREQ(fs.FileName(c.path), c.name) << c.path;
    }
}

TEST_F(LocalFileSystemTest, DeleteFilesTreesAndLinks)
{
    std::filesystem::create_directories(scratch / "tree/sub");
    WriteLocalFile(scratch / "tree/sub/leaf", "l");
    std::filesystem::create_directories(scratch / "target");
    WriteLocalFile(scratch / "target/kept", "k");
    std::filesystem::create_directory_symlink(scratch / "target", scratch / "link");

    FileEntry tree = Entry("tree");
    EXPECT_FALSE(fs.Delete(tree, false));
    EXPECT_TRUE(std::filesystem::exists(scratch / "tree/sub/leaf"));
    EXPECT_TRUE(fs.Delete(tree, true));
    EXPECT_FALSE(std::filesystem::exists(scratch / "tree"));

    FileEntry link = Entry("link");
    EXPECT_TRUE(fs.IsSymbolicLink(link));
    EXPECT_TRUE(fs.IsDirectory(link));
    FileEntry resolved;
    EXPECT_TRUE(fs.ResolveSymbolicLink(link, resolved));
    EXPECT_EQ(std::string(resolved.path), scratch / "target");
    EXPECT_TRUE(fs.Delete(link, true));
    EXPECT_EQ(ReadLocalFile(scratch / "target/kept"), "k");

    FileEntry plain = Entry("target/kept");
    EXPECT_TRUE(fs.ResolveSymbolicLink(plain, resolved));
    EXPECT_EQ(std::string(resolved.path), scratch / "target/kept");
    EXPECT_TRUE(fs.Delete(plain, false));
    EXPECT_FALSE(fs.Delete(plain, false));
}

TEST_F(LocalFileSystemTest, ListingFilters)
{
    std::filesystem::create_directories(scratch / "d/sub");
    std::filesystem::create_directories(scratch / "d/.hiddendir");
    WriteLocalFile(scratch / "d/file", "");
    WriteLocalFile(scratch / "d/.hidden", "");
    WriteLocalFile(scratch / "d/sub/inner", "");

    struct Case
    {
        uint32_t filter;
        bool recursive;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {0, false, {"d/.hidden", "d/.hiddendir", "d/file", "d/sub"}},
        {0, true, {"d/.hidden", "d/.hiddendir", "d/file", "d/sub", "d/sub/inner"}},
        {kSkipVisibleFiles | kSkipHiddenFiles, false, {"d/.hiddendir", "d/sub"}},
        {kSkipDotNames, false, {"d/file", "d/sub"}},
        {kSkipHiddenFiles | kSkipHiddenDirectories, false, {"d/file", "d/sub"}},
        {kSkipVisibleDirectories, true, {"d/.hidden", "d/.hiddendir", "d/file"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(List("d", c.recursive, c.filter), c.expected) << c.filter << " " << c.recursive;

    FileEntry missing = Entry("none");
    dynamic_array<FileEntryInfo> list(kMemFile);
    uint32_t unused = 0;
    EXPECT_FALSE(fs.Enumerate(missing, list, false, &unused, 0));
}

TEST_F(LocalFileSystemTest, InUseFiles)
{
    WriteLocalFile(scratch / "d/../free", "");
    std::filesystem::create_directories(scratch / "d/deep");
    WriteLocalFile(scratch / "d/deep/held", "");
    FileEntry free = Entry("free");
    EXPECT_FALSE(fs.IsLocked(free));
    FileEntry dir = Entry("d");
    EXPECT_FALSE(fs.IsLocked(dir));

    FILE* holder = std::fopen((scratch / "d/deep/held").c_str(), "rb");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(flock(fileno(holder), LOCK_EX), 0);
    FileEntry held = Entry("d/deep/held");
    EXPECT_TRUE(fs.IsLocked(held));
    EXPECT_TRUE(fs.IsLocked(dir));
    std::fclose(holder);
    EXPECT_FALSE(fs.IsLocked(held));

    FileEntry missing = Entry("missing");
    EXPECT_FALSE(fs.IsLocked(missing));
}

TEST_F(LocalFileSystemTest, CreateCopyMoveAndFlags)
{
    FileEntry created = Entry("new");
    EXPECT_TRUE(fs.CreateFile(created));
    EXPECT_TRUE(fs.Exists(created));
    EXPECT_FALSE(fs.IsDirectory(created));
    FileEntry copy = Entry("copy");
    EXPECT_TRUE(fs.Copy(created, copy));
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch / "copy"));
    EXPECT_EQ(std::filesystem::file_size(scratch / "copy"), 0u);
    FileEntry moved = Entry("moved");
    EXPECT_TRUE(fs.Move(copy, moved));
    EXPECT_FALSE(fs.Exists(copy));
    FileEntry dir = Entry("dir");
    EXPECT_TRUE(fs.MakeDirectory(dir));
    EXPECT_FALSE(fs.MakeDirectory(dir));
    FileEntry orphan = Entry("no/parent");
    EXPECT_FALSE(fs.MakeDirectory(orphan));
    EXPECT_TRUE(fs.SetFileFlags(created, 0, 0));
    EXPECT_FALSE(fs.LastModified(created).IsZero());
    FileEntry missing = Entry("missing");
    EXPECT_TRUE(fs.LastModified(missing).IsZero());
    EXPECT_EQ(fs.Size(missing), 0u);
}

TEST_F(LocalFileSystemTest, UserConfigFolder)
{
    const char* oldHome = std::getenv("HOME");
    std::string saved = oldHome != nullptr ? oldHome : "";
    setenv("HOME", scratch.Path().c_str(), 1);
    std::filesystem::create_directories(scratch / ".config");
    std::string folder;
    std::string log = CaptureLog([&] { folder = fs.UserConfigFolder(); });
    EXPECT_EQ(folder, scratch / ".config/orvex3d");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_NE(log.find("Creating user config folder: " + folder), std::string::npos) << log;
    EXPECT_EQ(CaptureLog([&] { fs.UserConfigFolder(); }).find("Creating"), std::string::npos);
    setenv("HOME", "", 1);
    EXPECT_EQ(fs.UserConfigFolder(), "");
    if (oldHome != nullptr)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
    EXPECT_EQ(fs.LastErrorText(), "");
    EXPECT_EQ(fs.DataPath(), fs.ApplicationPath() + "/Data");
    EXPECT_EQ(fs.ManagedPath(), fs.DataPath() + "/Managed");
}
}
