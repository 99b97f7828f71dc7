#include <gtest/gtest.h>
#include <unistd.h>
#include "Runtime/Player/WebService/CreateDirectoryRecursive.h"
#include "Runtime/Player/WebService/WebServiceFiles.h"
#include "WebServiceTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"

TEST(CreateDirectoryRecursive, CreatesEveryMissingLevel)
{
    const std::string root = webtest::MakeScratchFolder("CreateDirectories");
    ASSERT_EQ(mkdir((root + "/a").c_str(), 0755), 0);
    EXPECT_TRUE(CreateDirectoryRecursive(root + "/a/b/c"));
    EXPECT_TRUE(IsDirectoryCreated(root + "/a/b"));
    EXPECT_TRUE(IsDirectoryCreated(root + "/a/b/c"));
    EXPECT_TRUE(CreateDirectoryRecursive(root + "/a/b/c"));
    EXPECT_TRUE(CreateDirectoryRecursive(root + "/x/y/z/w"));
    EXPECT_TRUE(IsDirectoryCreated(root + "/x/y/z/w"));
}

TEST(CreateDirectoryRecursive, AFileInTheWayIsReportedAsFailure)
{
    const std::string root = webtest::MakeScratchFolder("CreateDirectoriesBlocked");
    ASSERT_EQ(mkdir((root + "/a").c_str(), 0755), 0);
    webtest::WriteFile(root + "/a/b", "file");
    for (const std::string& path : {root + "/a/b", root + "/a/b/c", root + "/a/b/c/d"})
    {
        SCOPED_TRACE(path);
        EXPECT_FALSE(CreateDirectoryRecursive(path));
        EXPECT_FALSE(IsDirectoryCreated(path));
    }
    EXPECT_FALSE(CreateDirectoryRecursive(""));
}

TEST(CreateDirectoryRecursive, AFailedCreationIsLoggedAndReported)
{
    const std::string root = webtest::MakeScratchFolder("CreateDirectoriesFailing");
    // No file system takes a name this long, whatever the rights of the test.
    const std::string tooLong = root + "/" + std::string(300, 'n');
    bool created = true;
    const std::string log = CaptureLog([&] { created = CreateDirectoryRecursive(tooLong + "/inner"); });
    EXPECT_FALSE(created);
    EXPECT_FALSE(IsDirectoryCreated(tooLong + "/inner"));
    EXPECT_NE(log.find("CreateDirectory '" + tooLong + "' failed: File name too long"), std::string::npos) << log;
}

TEST(CreateDirectoryRecursive, ASingleRelativeComponentIsCreatedInTheWorkingDirectory)
{
    const std::string root = webtest::MakeScratchFolder("CreateDirectoriesRelative");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    const bool created = CreateDirectoryRecursive("single");
    webtest::WriteFile("plainfile", "x");
    const bool overFile = CreateDirectoryRecursive("plainfile");
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_TRUE(created);
    EXPECT_TRUE(IsDirectoryCreated(root + "/single"));
    EXPECT_FALSE(overFile);
}
