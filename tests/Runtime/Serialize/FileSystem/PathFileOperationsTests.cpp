#include <gtest/gtest.h>
#include <string>
#include "Runtime/Serialize/FileSystem/PathFileOperations.h"
#include "tests/Runtime/Serialize/FileSystem/FileSystemTestSupport.h"

namespace
{
TEST(PathFileOperations, CreateAndDelete)
{
    ScratchFolder scratch;
    std::string dir = scratch / "dir";
    std::string file = scratch / "file";
    EXPECT_TRUE(CreateDirectoryAtPath(dir.c_str()));
    EXPECT_TRUE(CreateDirectoryAtPath(dir.c_str()));
    EXPECT_TRUE(CreateFileAtPath(file.c_str()));
    EXPECT_TRUE(CreateFileAtPath(file.c_str()));
    EXPECT_FALSE(CreateDirectoryAtPath(file.c_str()));
    EXPECT_FALSE(CreateFileAtPath(dir.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    WriteLocalFile(dir + "/inner", "i");
    EXPECT_FALSE(DeleteAtPath(dir.c_str(), false));
    EXPECT_TRUE(DeleteAtPath(dir.c_str(), true));
    EXPECT_FALSE(DeleteAtPath(dir.c_str(), true));
    EXPECT_TRUE(DeleteAtPath(file.c_str(), false));
}

TEST(PathFileOperations, MoveAtPath)
{
    ScratchFolder scratch;
    std::string source = scratch / "File.txt";
    WriteLocalFile(source, "content");

    EXPECT_FALSE(MoveAtPath(source.c_str(), (scratch / "missing/File.txt").c_str()));
    EXPECT_EQ(ReadLocalFile(source), "content");

    std::filesystem::create_directories(scratch / "occupied");
    EXPECT_FALSE(MoveAtPath(source.c_str(), (scratch / "occupied").c_str()));
    EXPECT_EQ(ReadLocalFile(source), "content");

    // A change of letter case only.
    std::string lower = scratch / "file.txt";
    EXPECT_TRUE(MoveAtPath(source.c_str(), lower.c_str()));
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_EQ(ReadLocalFile(lower), "content");

    EXPECT_TRUE(MoveAtPath(lower.c_str(), (scratch / "occupied/file.txt").c_str()));
    EXPECT_EQ(ReadLocalFile(scratch / "occupied/file.txt"), "content");
}
}
