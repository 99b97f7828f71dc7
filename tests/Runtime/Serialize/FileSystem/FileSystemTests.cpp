#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/FileSystemOperations.h"
#include "Runtime/Serialize/FileSystem/LocalFileSystemiPhone.h"
#include "Runtime/Serialize/FileSystem/MemoryFileSystem.h"
#include "tests/Runtime/Serialize/FileSystem/FileSystemTestSupport.h"

namespace
{
// A mounted file system that claims paths with a given prefix and otherwise behaves as the local one.
class PrefixFileSystem : public LocalFileSystemPosix
{
public:
    explicit PrefixFileSystem(std::string prefix) : m_Prefix(std::move(prefix)) {}
    bool ServesPath(const char* path) const override { return std::string(path).rfind(m_Prefix, 0) == 0; }
    bool IsAbsolutePath(const char* path) const override { return ServesPath(path); }

private:
    std::string m_Prefix;
};

void WriteMemoryFile(const char* path, const std::string& bytes)
{
    GetFileSystem().MountMemoryFileSystem();
    FileAccessor file;
    ASSERT_TRUE(file.OpenPath(path, kFileWrite, 0));
    uint64_t written = 0;
    ASSERT_TRUE(file.Write(bytes.size(), bytes.data(), &written));
    ASSERT_TRUE(file.Close());
}

std::string ReadWholeFile(const char* path)
{
    FileAccessor file;
    if (!file.OpenPath(path, kFileRead, 0))
        return "<unopenable>";
    std::string bytes(file.Size(), '\0');
    uint64_t read = 0;
    if (!bytes.empty())
        file.Read(bytes.size(), bytes.data(), &read);
    bytes.resize(read);
    return bytes;
}

class FileSystemTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Leave the shared memory file system as empty (and unmounted) as it was found.
        FileSystem& registry = GetFileSystem();
        dynamic_array<FileEntryInfo> list(kMemFile);
        if (registry.IsMounted(registry.Memory()))
            registry.Enumerate("mem:/", list, true, 0);
        for (const FileEntryInfo& info : list)
            registry.Delete(info.path, true);
        registry.Unmount(registry.Memory());
    }
};

TEST_F(FileSystemTest, MemoryPathsResolveOnlyWhileMounted)
{
    FileSystem& registry = GetFileSystem();
    EXPECT_EQ(registry.FindHandler("mem:/x"), static_cast<FileSystemHandler*>(registry.Local()));
    registry.MountMemoryFileSystem();
    registry.MountMemoryFileSystem();
    FileEntry entry("mem:/x");
    EXPECT_STREQ(entry.fileSystem->Name(), "Memory");
    registry.Unmount(registry.Memory());
    EXPECT_FALSE(registry.IsMounted(registry.Memory()));
}

TEST_F(FileSystemTest, LastMountedWins)
{
    FileSystem& registry = GetFileSystem();
    PrefixFileSystem first("/claimed"), second("/claimed/deeper");
    registry.Mount(&first);
    registry.Mount(&second);
    registry.Mount(nullptr);
    EXPECT_EQ(registry.FindHandler("/claimed/deeper/x"), &second);
    EXPECT_EQ(registry.FindHandler("/claimed/x"), &first);
    EXPECT_EQ(registry.FindHandler("/other"), static_cast<FileSystemHandler*>(registry.Local()));
    registry.Mount(&first);
    EXPECT_EQ(registry.FindHandler("/claimed/deeper/x"), &first);
    registry.Unmount(&first);
    EXPECT_EQ(registry.FindHandler("/claimed/deeper/x"), &second);
    EXPECT_EQ(registry.FindHandler("/claimed/x"), static_cast<FileSystemHandler*>(registry.Local()));
    registry.Unmount(&second);
}

TEST_F(FileSystemTest, EntriesTurnBackslashesAndCutLongPaths)
{
    FileEntry slashes("dir\\sub\\file.txt");
    EXPECT_STREQ(slashes.path, "dir/sub/file.txt");
    std::string longPath(1500, 'p');
    FileEntry cut(longPath.c_str());
    EXPECT_EQ(std::string(cut.path), longPath.substr(0, 1039));

    FileEntry copy;
    copy.Assign(slashes);
    EXPECT_STREQ(copy.path, "dir/sub/file.txt");
    EXPECT_EQ(copy.fileSystem, slashes.fileSystem);
    FileAccessor neverOpened;
    EXPECT_TRUE(neverOpened.Close());
    FileEntry empty;
    FileAccessor accessor;
    EXPECT_FALSE(accessor.Open(empty, kFileRead, 0));
    EXPECT_EQ(accessor.Size(), 0u);
    EXPECT_FALSE(GetFileSystem().DeleteEntry(empty, true));
}

TEST_F(FileSystemTest, AbsolutePathsAndTheCurrentDirectory)
{
    FileSystem& registry = GetFileSystem();
    std::string previous = registry.SetCurrentDirectory("/data/folder");
    EXPECT_EQ(registry.ToAbsolutePath("a/b"), "/data/folder/a/b");
    EXPECT_EQ(registry.ToAbsolutePath("/abs"), "/abs");
    EXPECT_FALSE(registry.IsAbsolutePath("a/b"));
    EXPECT_FALSE(registry.IsAbsolutePath("mem:/m"));
    registry.MountMemoryFileSystem();
    EXPECT_TRUE(registry.IsAbsolutePath("mem:/m"));
    EXPECT_EQ(registry.ToAbsolutePath("mem:/m"), "mem:/m");
    EXPECT_EQ(registry.SetCurrentDirectory(previous.c_str()), "/data/folder");
}

TEST_F(FileSystemTest, DeletingTheLastMemoryFileUnmountsTheMemoryFileSystem)
{
    FileSystem& registry = GetFileSystem();
    WriteMemoryFile("mem:/one", "1");
    WriteMemoryFile("mem:/two", "2");
    EXPECT_TRUE(registry.Delete("mem:/one", false));
    EXPECT_TRUE(registry.IsMounted(registry.Memory()));
    EXPECT_TRUE(registry.Delete("mem:/two", false));
    EXPECT_FALSE(registry.IsMounted(registry.Memory()));
    FileEntry later("mem:/two");
    EXPECT_STREQ(later.fileSystem->Name(), "Local");
}

TEST_F(FileSystemTest, CopyTreesBetweenFileSystems)
{
    ScratchFolder scratch;
    std::filesystem::create_directories(scratch / "src/sub");
    WriteLocalFile(scratch / "src/a.txt", "alpha");
    WriteLocalFile(scratch / "src/empty", "");
    WriteLocalFile(scratch / "src/sub/b.bin", std::string(70000, 'b'));

    FileEntry from((scratch / "src").c_str());
    FileEntry to((scratch / "dst").c_str());
    ASSERT_TRUE(CopyFileOrDirectory(from, to));
    EXPECT_EQ(ReadLocalFile(scratch / "dst/a.txt"), "alpha");
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch / "dst/empty"));
    EXPECT_EQ(ReadLocalFile(scratch / "dst/sub/b.bin"), std::string(70000, 'b'));
    EXPECT_FALSE(std::filesystem::exists(scratch / "dst.copying~"));

    // Copying onto an existing destination replaces it whole.
    WriteLocalFile(scratch / "dst/stale", "old");
    ASSERT_TRUE(CopyFileOrDirectory(from, to));
    EXPECT_FALSE(std::filesystem::exists(scratch / "dst/stale"));

    // Local to memory and back goes through accessors.
    GetFileSystem().MountMemoryFileSystem();
    FileEntry fileFrom((scratch / "src/a.txt").c_str());
    FileEntry memory("mem:/copied.txt");
    ASSERT_TRUE(CopyFileOrDirectory(fileFrom, memory));
    EXPECT_EQ(ReadWholeFile("mem:/copied.txt"), "alpha");
    FileEntry overwrite("mem:/copied.txt");
    FileEntry fromSub((scratch / "src/sub/b.bin").c_str());
    ASSERT_TRUE(CopyFileOrDirectory(fromSub, overwrite));
    EXPECT_EQ(ReadWholeFile("mem:/copied.txt"), std::string(70000, 'b'));
    FileEntry back((scratch / "back.txt").c_str());
    FileEntry memoryFrom("mem:/copied.txt");
    ASSERT_TRUE(CopyFileOrDirectory(memoryFrom, back));
    EXPECT_EQ(ReadLocalFile(scratch / "back.txt"), std::string(70000, 'b'));
}

TEST_F(FileSystemTest, AFailedCopyLeavesTheDestinationAlone)
{
    ScratchFolder scratch;
    WriteLocalFile(scratch / "keep.txt", "precious");
    std::filesystem::create_directories(scratch / "keepdir");
    WriteLocalFile(scratch / "keepdir/inside", "also precious");

    struct Case
    {
        std::string from;
        std::string to;
    };
    const std::vector<Case> cases = {
        {scratch / "missing", scratch / "keep.txt"},
        {scratch / "missing", scratch / "keepdir"},
    };
    for (const Case& c : cases)
    {
        FileEntry from(c.from.c_str());
        FileEntry to(c.to.c_str());
        EXPECT_FALSE(CopyFileOrDirectory(from, to)) << c.to;
    }
    EXPECT_EQ(ReadLocalFile(scratch / "keep.txt"), "precious");
    EXPECT_EQ(ReadLocalFile(scratch / "keepdir/inside"), "also precious");

    // A source tree with a file that cannot be opened (a dangling link) fails part-way; the old
    // destination survives.
    std::filesystem::create_directories(scratch / "src");
    WriteLocalFile(scratch / "src/readable", "r");
    std::filesystem::create_symlink(scratch / "nowhere", scratch / "src/unreadable");
    FileEntry treeFrom((scratch / "src").c_str());
    FileEntry treeTo((scratch / "keepdir").c_str());
    EXPECT_FALSE(CopyFileOrDirectory(treeFrom, treeTo));
    EXPECT_EQ(ReadLocalFile(scratch / "keepdir/inside"), "also precious");
    EXPECT_FALSE(std::filesystem::exists(scratch / "keepdir.copying~"));

    // A tree cannot be copied into itself.
    FileEntry outer((scratch / "keepdir").c_str());
    FileEntry inner((scratch / "keepdir/nested").c_str());
    EXPECT_FALSE(CopyFileOrDirectory(outer, inner));
    EXPECT_FALSE(std::filesystem::exists(scratch / "keepdir/nested"));
}

TEST_F(FileSystemTest, MoveAcrossFileSystemsCopiesThenDeletes)
{
    ScratchFolder scratch;
    WriteLocalFile(scratch / "moving.txt", "payload");
    GetFileSystem().MountMemoryFileSystem();
    FileEntry from((scratch / "moving.txt").c_str());
    FileEntry to("mem:/moved.txt");
    ASSERT_TRUE(MoveFileOrDirectory(from, to));
    EXPECT_FALSE(std::filesystem::exists(scratch / "moving.txt"));
    EXPECT_EQ(ReadWholeFile("mem:/moved.txt"), "payload");

    FileEntry fromMemory("mem:/moved.txt");
    FileEntry toLocal((scratch / "returned.txt").c_str());
    ASSERT_TRUE(MoveFileOrDirectory(fromMemory, toLocal));
    EXPECT_EQ(ReadLocalFile(scratch / "returned.txt"), "payload");
    EXPECT_FALSE(GetFileSystem().IsMounted(GetFileSystem().Memory()));

    FileEntry renameFrom((scratch / "returned.txt").c_str());
    FileEntry renameTo((scratch / "renamed.txt").c_str());
    ASSERT_TRUE(MoveFileOrDirectory(renameFrom, renameTo));
    EXPECT_EQ(ReadLocalFile(scratch / "renamed.txt"), "payload");

    FileEntry missing((scratch / "nothing").c_str());
    FileEntry target((scratch / "target").c_str());
    EXPECT_FALSE(MoveFileOrDirectory(missing, target));
}

TEST_F(FileSystemTest, CreateDirectoryWithParentsReportsTheOutcome)
{
    ScratchFolder scratch;
    std::string deep = scratch / "one/two/three";
    EXPECT_TRUE(CreateDirectoryWithParents(deep.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_TRUE(CreateDirectoryWithParents(deep.c_str()));

    WriteLocalFile(scratch / "blocker", "file");
    std::string blocked = scratch / "blocker/below";
    EXPECT_FALSE(CreateDirectoryWithParents(blocked.c_str()));

    std::string previous = std::filesystem::current_path().string();
    std::filesystem::current_path(scratch.Path());
    EXPECT_TRUE(CreateDirectoryWithParents("rel/ative"));
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "rel/ative"));
}
}
