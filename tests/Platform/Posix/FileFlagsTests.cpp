#include <gtest/gtest.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>
#include "Platform/Posix/FileFlags.h"

namespace
{
class FileFlags : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* root = getenv("ORVEX_TEST_TMP");
        std::string folder = root != nullptr ? root : "/tmp";
        mkdir(folder.c_str(), 0755);
        m_Path = folder + "/FileFlagsXXXXXX";
        int fd = mkstemp(m_Path.data());
        ASSERT_GE(fd, 0) << strerror(errno);
        close(fd);
        const unsigned char probe = 0;
        if (setxattr(m_Path.c_str(), "user.orvex.probe", &probe, 1, 0) != 0)
            GTEST_SKIP() << "the file system under " << folder
                         << " refuses user extended attributes: " << strerror(errno);
        removexattr(m_Path.c_str(), "user.orvex.probe");
    }
    void TearDown() override { unlink(m_Path.c_str()); }

    // -1 when the attribute is absent, else its size; the value goes to *value.
    ssize_t ReadAttribute(unsigned char* value)
    {
        return getxattr(m_Path.c_str(), "user.com.apple.MobileBackup", value, 1);
    }

    std::string m_Path;
};
} // namespace

TEST_F(FileFlags, AttributeNameCarriesTheUserNamespace)
{
    EXPECT_STREQ(kExcludedFromBackupAttribute, "user.com.apple.MobileBackup");
}

TEST_F(FileFlags, ExcludeSetsOneByteValueOneAndIncludeRemovesIt)
{
    unsigned char value = 0;
    EXPECT_EQ(ReadAttribute(&value), -1);

    EXPECT_TRUE(SetExcludedFromBackup(m_Path.c_str(), true));
    ASSERT_EQ(ReadAttribute(&value), 1);
    EXPECT_EQ(value, 1);

    EXPECT_TRUE(SetExcludedFromBackup(m_Path.c_str(), false));
    EXPECT_EQ(ReadAttribute(&value), -1);
    EXPECT_EQ(errno, ENODATA);
    // Removing what is not there is a failed call.
    EXPECT_FALSE(SetExcludedFromBackup(m_Path.c_str(), false));
}

TEST_F(FileFlags, MissingPathFails)
{
    std::string missing = m_Path + ".missing";
    EXPECT_FALSE(SetExcludedFromBackup(missing.c_str(), true));
    EXPECT_FALSE(PlatformSetFileFlags(missing.c_str(), 1, 1));
    // Masks without the backup bits do not touch the path at all.
    EXPECT_TRUE(PlatformSetFileFlags(missing.c_str(), 2, 2));
}

TEST_F(FileFlags, PlatformFlagsSelectExclusionByBitsZeroAndThree)
{
    struct Case
    {
        uint32_t mask;
        uint32_t values;
        bool excludedBefore;
        bool answer;
        bool excludedAfter;
    };
    const std::vector<Case> cases = {
        {0, 0, false, true, false},     // mask 0: nothing
        {0, 0xFF, false, true, false},  // values alone do nothing
        {2, 2, false, true, false},     // other bits: nothing
        {0xF6, 0xFF, true, true, true}, // other bits leave an exclusion as it is
        {1, 1, false, true, true},      {8, 8, false, true, true},
        {10, 10, false, true, true},                                 // the download cache's call
        {1, 8, false, true, true},                                   // either bit of the values excludes
        {9, 2, true, true, false},                                   // neither bit: included again
        {1, 0, true, true, false},      {1, 0, false, false, false}, // nothing to remove
    };
    for (const Case& c : cases)
    {
        removexattr(m_Path.c_str(), "user.com.apple.MobileBackup");
        if (c.excludedBefore)
        {
            ASSERT_TRUE(SetExcludedFromBackup(m_Path.c_str(), true));
        }
        EXPECT_EQ(PlatformSetFileFlags(m_Path.c_str(), c.mask, c.values), c.answer)
            << "mask " << c.mask << " values " << c.values;
        unsigned char value = 0;
        EXPECT_EQ(ReadAttribute(&value) == 1, c.excludedAfter) << "mask " << c.mask << " values " << c.values;
    }
}

TEST_F(FileFlags, FoldersCanBeExcludedAndIncluded)
{
    std::string folder = m_Path + ".folder";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    EXPECT_TRUE(PlatformSetFileFlags(folder.c_str(), 10, 10));
    EXPECT_TRUE(PlatformSetFileFlags(folder.c_str(), 1, 0));
    unsigned char value = 0;
    EXPECT_EQ(getxattr(folder.c_str(), "user.com.apple.MobileBackup", &value, 1), -1);
    rmdir(folder.c_str());
}
