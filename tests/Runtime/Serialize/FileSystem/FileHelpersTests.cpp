#include <gtest/gtest.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>
#include <string>
#include <vector>
#include "Runtime/Serialize/FileSystem/File.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "tests/Runtime/Serialize/FileSystem/FileSystemTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
TEST(FileHelpers, CreateDirectory)
{
    ScratchFolder scratch;
    WriteLocalFile(scratch / "file", "keep");
    EXPECT_FALSE(CreateDirectory((scratch / "file").c_str()));
    EXPECT_EQ(ReadLocalFile(scratch / "file"), "keep");
    EXPECT_TRUE(CreateDirectory((scratch / "dir").c_str()));
    EXPECT_TRUE(IsDirectoryCreated((scratch / "dir").c_str()));
    EXPECT_TRUE(CreateDirectory((scratch / "dir").c_str()));
    std::string orphan = scratch / "no/parent";
    std::string log = CaptureLog([&] { EXPECT_FALSE(CreateDirectory(orphan.c_str())); });
    EXPECT_NE(log.find("CreateDirectory '" + orphan + "' failed: "), std::string::npos) << log;
    EXPECT_TRUE(IsFileCreated((scratch / "file").c_str()));
    EXPECT_FALSE(IsFileCreated((scratch / "dir").c_str()));
}

TEST(FileHelpers, ReadAndWriteWholeFiles)
{
    ScratchFolder scratch;
    std::string path = scratch / "bytes";
    EXPECT_TRUE(WriteBytesToFile("hello", 5, path.c_str()));
    EXPECT_EQ(GetFileLength(path.c_str()), 5u);
    std::string text = "unchanged";
    EXPECT_TRUE(ReadStringFromFile(text, path.c_str()));
    EXPECT_EQ(text, "hello");

    char part[3] = {};
    EXPECT_TRUE(ReadFromFile(path.c_str(), part, 2, 3));
    EXPECT_EQ(std::string(part, 3), "llo");

    EXPECT_TRUE(WriteBytesToFile("", 0, (scratch / "empty").c_str()));
    text = "x";
    EXPECT_TRUE(ReadStringFromFile(text, (scratch / "empty").c_str()));
    EXPECT_EQ(text, "");

    text = "unchanged";
    EXPECT_FALSE(ReadStringFromFile(text, (scratch / "missing").c_str()));
    EXPECT_EQ(text, "unchanged");
    EXPECT_FALSE(WriteBytesToFile("x", 1, (scratch / "no/folder/file").c_str()));
    EXPECT_EQ(GetFileLength((scratch / "missing").c_str()), 0u);
}

// The new bytes replace the file whole: another name of the old file keeps the old bytes and
// nothing is left beside it.
TEST(FileHelpers, AWriteReplacesTheFileWhole)
{
    ScratchFolder scratch;
    const std::string path = scratch / "bytes";
    ASSERT_TRUE(WriteBytesToFile("old", 3, path.c_str()));
    ASSERT_EQ(0, ::link(path.c_str(), (scratch / "other").c_str()));
    ASSERT_TRUE(WriteBytesToFile("newer", 5, path.c_str()));
    std::string text;
    EXPECT_TRUE(ReadStringFromFile(text, path.c_str()));
    EXPECT_EQ("newer", text);
    EXPECT_TRUE(ReadStringFromFile(text, (scratch / "other").c_str()));
    EXPECT_EQ("old", text);
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch / "."))
        entries += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(2u, entries);
}

TEST(FileHelpers, AShortOrFailedWriteIsReported)
{
    // The device accepts the open but refuses the bytes.
    std::string bytes(200000, 'w');
    EXPECT_FALSE(WriteBytesToFile(bytes.data(), static_cast<uint32_t>(bytes.size()), "/dev/full"));
    EXPECT_FALSE(WriteBytesToFile("1", 1, "/dev/full"));
}

TEST(FileHelpers, FolderContentsDeleteAndInUse)
{
    ScratchFolder scratch;
    std::filesystem::create_directories(scratch / "f/sub");
    WriteLocalFile(scratch / "f/a", "");
    std::set<std::string> contents = {"already"};
    EXPECT_TRUE(GetFolderContentsAtPath((scratch / "f").c_str(), contents));
    EXPECT_EQ(contents, (std::set<std::string>{"already", scratch / "f/a", scratch / "f/sub"}));
    EXPECT_TRUE(GetFolderContentsAtPath((scratch / "missing").c_str(), contents));
    EXPECT_EQ(contents.size(), 3u);
    EXPECT_FALSE(IsFileOrDirectoryInUse((scratch / "f").c_str()));
    EXPECT_TRUE(SetFileFlags((scratch / "f/a").c_str(), 0, 0));
    EXPECT_TRUE(DeleteFileOrDirectory((scratch / "f").c_str()));
    EXPECT_FALSE(std::filesystem::exists(scratch / "f"));
    EXPECT_FALSE(DeleteFileOrDirectory((scratch / "f").c_str()));
}

TEST(FileHelpers, AbsolutePathsFollowTheCurrentDirectory)
{
    std::string previous = GetFileSystem().SetCurrentDirectory("/current");
    EXPECT_EQ(PathToAbsolutePath("x"), "/current/x");
    EXPECT_FALSE(IsAbsoluteFilePath("x"));
    EXPECT_TRUE(IsAbsoluteFilePath("/x"));
    SetCurrentDirectory(previous.c_str());
    EXPECT_EQ(GetFileSystem().CurrentDirectory(), previous);
}

TEST(FileClass, ReadWriteAndPositions)
{
    ScratchFolder scratch;
    std::string path = scratch / "file";
    File file;
    EXPECT_FALSE(file.IsOpen());
    ASSERT_TRUE(file.Open(path.c_str(), kFileReadWrite, 0));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Write("abcdef", 6));
    EXPECT_EQ(file.Position(), 6u);
    EXPECT_TRUE(file.Write(2, "XY", 2));
    EXPECT_EQ(file.Position(), 4u);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(1, buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "bXYe");
    EXPECT_EQ(file.Position(), 5u);
    EXPECT_EQ(file.Read(100, buffer, 4), 0u);
    EXPECT_EQ(file.Position(), 100u);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Close());

    File full;
    ASSERT_TRUE(full.Open("/dev/full", kFileWrite, 0));
    std::string big(100000, 'b');
    EXPECT_FALSE(full.Write(big.data(), static_cast<uint32_t>(big.size())));
}

TEST(FileClass, OpenRetriesOnlyWithTheRetryFlag)
{
    ScratchFolder scratch;
    std::string late = scratch / "late";
    // A file that appears a little after the first attempt: only the retrying open finds it.
    for (uint32_t flags : {0u, static_cast<uint32_t>(File::kRetryOpen)})
    {
        std::filesystem::remove(late);
        std::thread creator([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            WriteLocalFile(late, "here");
        });
        File file;
        std::string log = CaptureLog([&] { EXPECT_EQ(file.Open(late.c_str(), kFileRead, flags), flags != 0) << flags; });
        creator.join();
        EXPECT_EQ(file.IsOpen(), flags != 0);
        EXPECT_EQ(log.find("Closing file"), std::string::npos) << log;
    }

    File file;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.Open((scratch / "never").c_str(), kFileRead, File::kRetryOpen));
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Five attempts with four waits of 0.2 s between them.
    EXPECT_GE(waited.count(), 790);
    EXPECT_FALSE(file.IsOpen());

    File never;
    EXPECT_EQ(CaptureLog([&] { EXPECT_TRUE(never.Close()); }), "");
}
}
