#include <gtest/gtest.h>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "Platform/Posix/DurableFile.h"
#include "tests/TestSupport/KillDuringWrite.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
std::string Fresh(const std::string& name)
{
    const std::string folder = TestTempFolder("durable_file") + "/" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void Put(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Several stdio buffers' worth, so that the write is many system calls long.
std::string Pattern(char first, size_t length)
{
    std::string text(length, ' ');
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(first + i % 23);
    return text;
}

size_t EntryCount(const std::string& folder)
{
    size_t count = 0;
    for (auto it = std::filesystem::directory_iterator(folder); it != std::filesystem::directory_iterator(); ++it)
        ++count;
    return count;
}

} // namespace

TEST(DurableFile, AKilledWriteLeavesTheOldOrTheNewFile)
{
    const std::string folder = Fresh("kill");
    const std::string path = folder + "/data";
    const std::string oldText = Pattern('a', 50000);
    const std::string newText = Pattern('A', 70001);
    const KillDuringWriteReport report = KillAtEverySystemCall(
        [&] { WriteFileDurably(path, newText.data(), newText.size()); },
        [&](std::string& what) { return CompareFileContent(path, oldText, newText, what); },
        [&] {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            Put(path, oldText);
        });
    ExpectOnlyOldOrNewContent(report);
}

TEST(DurableFile, AWriteLeavesNoTemporaryFileAndKeepsTheTargetOnFailure)
{
    const std::string folder = Fresh("failures");
    const std::string path = folder + "/data";
    Put(path, "old");
    ASSERT_TRUE(WriteFileDurably(path, "new", 3));
    std::string what;
    EXPECT_EQ(DiskContent::kNew, CompareFileContent(path, "old", "new", what)) << what;
    EXPECT_EQ(1u, EntryCount(folder));

    struct Case
    {
        const char* label;
        std::string path;
        int error;
    };
    std::filesystem::create_directories(folder + "/folder/inside");
    const Case cases[] = {
        {"missing folder", folder + "/missing/data", ENOENT},
        {"a folder in the way", folder + "/folder", EISDIR},
    };
    for (const Case& c : cases)
    {
        int error = 0;
        EXPECT_FALSE(WriteFileDurably(c.path, "x", 1, 0666, &error)) << c.label;
        EXPECT_EQ(c.error, error) << c.label;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/folder/inside"));
    EXPECT_EQ(2u, EntryCount(folder));

    DurableFileWriter abandoned;
    ASSERT_TRUE(abandoned.Begin(path));
    std::fputs("never", abandoned.GetFile());
    abandoned.Abandon();
    EXPECT_EQ(DiskContent::kNew, CompareFileContent(path, "old", "new", what)) << what;
    EXPECT_EQ(2u, EntryCount(folder));
}

TEST(DurableFile, TheNextWriteRemovesWhatKilledWritersLeft)
{
    const std::string folder = Fresh("leftovers");
    const std::string path = folder + "/data";
    Put(path, "old");
    // Runs killed between making their new file and renaming it: each leaves one behind and
    // takes away the one before.
    for (int run = 0; run < 2; ++run)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            DurableFileWriter writer;
            if (writer.Begin(path))
            {
                std::fputs("cut short", writer.GetFile());
                std::fflush(writer.GetFile());
            }
            ::kill(::getpid(), SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(2u, EntryCount(folder));
    }
    // A live writer's file (pid 1 is always running), another target's, and a name that only
    // looks alike stay.
    const std::string kept[] = {path + ".tmp-1-0", folder + "/other.tmp-999999999-0", path + ".tmp-x-0"};
    for (const std::string& name : kept)
        Put(name, "keep");

    ASSERT_TRUE(WriteFileDurably(path, "new", 3));
    std::string what;
    EXPECT_EQ(DiskContent::kNew, CompareFileContent(path, "old", "new", what)) << what;
    EXPECT_EQ(1u + std::size(kept), EntryCount(folder));
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
}

// With the exchange of two folders, and on a file system without it (where the recovery that
// runs before the folder is read again puts a set-aside old copy back).
TEST(DurableFile, AKilledFolderReplacementLeavesTheOldOrTheNewFolder)
{
    const std::string base = Fresh("folders");
    const std::string target = base + "/cached";
    const std::string incoming = base + "/incoming";
    const std::string oldText = Pattern('o', 9000);
    const std::string newText = Pattern('n', 12000);
    for (const bool exchange : {true, false})
    {
        SCOPED_TRACE(exchange ? "exchange" : "two renames");
        SetFolderExchangeEnabled(exchange);
        const KillDuringWriteReport report = KillAtEverySystemCall(
            [&] {
                bool displaced = false;
                if (ReplaceFolderDurably(incoming, target, &displaced) && displaced)
                    std::filesystem::remove_all(incoming);
            },
            [&](std::string& what) {
                RecoverFolderReplacement(target);
                if (std::filesystem::exists(FolderSetAsideName(target)))
                {
                    what = "the set-aside copy stays after the recovery";
                    return DiskContent::kOther;
                }
                // Whole folders only: the old one has "a" and "old", the new one "a" and "new".
                const bool hasOld = std::filesystem::exists(target + "/old");
                const bool hasNew = std::filesystem::exists(target + "/new");
                if (hasOld == hasNew || EntryCount(target) != 2)
                {
                    what = "the target folder holds a mix or nothing";
                    return DiskContent::kOther;
                }
                return CompareFileContent(target + "/a", oldText, newText, what);
            },
            [&] {
                std::filesystem::remove_all(base);
                std::filesystem::create_directories(target);
                std::filesystem::create_directories(incoming);
                Put(target + "/a", oldText);
                Put(target + "/old", "");
                Put(incoming + "/a", newText);
                Put(incoming + "/new", "");
            });
        SetFolderExchangeEnabled(true);
        ExpectOnlyOldOrNewContent(report);
    }
}

TEST(DurableFile, AReplacementWithoutTheExchangeHandsTheOldCopyBack)
{
    const std::string base = Fresh("renames");
    std::filesystem::create_directories(base + "/cached");
    std::filesystem::create_directories(base + "/incoming");
    Put(base + "/cached/old", "o");
    Put(base + "/incoming/new", "n");
    SetFolderExchangeEnabled(false);
    bool displaced = false;
    const bool replaced = ReplaceFolderDurably(base + "/incoming", base + "/cached", &displaced);
    SetFolderExchangeEnabled(true);
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(displaced);
    EXPECT_TRUE(std::filesystem::exists(base + "/cached/new"));
    EXPECT_TRUE(std::filesystem::exists(base + "/incoming/old"));
    EXPECT_EQ(2u, EntryCount(base));
}

TEST(DurableFile, TheRecoveryPutsBackOrDropsTheSetAsideCopy)
{
    const std::string base = Fresh("recovery");
    const std::string target = base + "/cached";
    const std::string aside = FolderSetAsideName(target);
    // Cut short between the two renames: only the old copy, set aside.
    std::filesystem::create_directories(aside + "/sub");
    Put(aside + "/sub/old", "o");
    EXPECT_TRUE(RecoverFolderReplacement(target));
    EXPECT_TRUE(std::filesystem::exists(target + "/sub/old"));
    EXPECT_FALSE(std::filesystem::exists(aside));
    // Cut short after the new copy moved in: the old one goes.
    std::filesystem::create_directories(aside + "/sub");
    Put(aside + "/sub/old", "o");
    EXPECT_TRUE(RecoverFolderReplacement(target));
    EXPECT_TRUE(std::filesystem::exists(target + "/sub/old"));
    EXPECT_FALSE(std::filesystem::exists(aside));
    EXPECT_FALSE(RecoverFolderReplacement(base + "/never"));
}

// Each damaged copy takes the next free name; the earlier ones stay as they are.
TEST(DurableFile, DamagedCopiesAreNumberedAndKept)
{
    const std::string folder = Fresh("damaged");
    const std::string path = folder + "/save";
    const char* const expected[] = {".damaged", ".damaged.1", ".damaged.2"};
    Put(path + ".damaged.1", "taken");
    std::string aside;
    for (int copy = 0; copy < 2; ++copy)
    {
        Put(path, "copy " + std::to_string(copy));
        ASSERT_TRUE(MoveAsideAsDamaged(path, &aside)) << copy;
        EXPECT_EQ(path + expected[copy == 0 ? 0 : 2], aside);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    std::string what;
    EXPECT_EQ(DiskContent::kOld, CompareFileContent(path + ".damaged", "copy 0", "", what)) << what;
    EXPECT_EQ(DiskContent::kOld, CompareFileContent(path + ".damaged.1", "taken", "", what)) << what;
    EXPECT_EQ(DiskContent::kOld, CompareFileContent(path + ".damaged.2", "copy 1", "", what)) << what;
    errno = 0;
    EXPECT_FALSE(MoveAsideAsDamaged(path, &aside));
    EXPECT_EQ(ENOENT, errno);
}

// A device is never replaced by a plain file.
TEST(DurableFile, ADeviceIsNotReplaced)
{
    int error = 0;
    EXPECT_FALSE(WriteFileDurably("/dev/null", "x", 1, 0666, &error));
    EXPECT_EQ(EINVAL, error);
    struct stat status;
    ASSERT_EQ(0, ::stat("/dev/null", &status));
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST(DurableFile, AFolderWithoutAnEarlierCopyIsMovedIntoPlace)
{
    const std::string base = Fresh("first");
    std::filesystem::create_directories(base + "/incoming/sub");
    Put(base + "/incoming/sub/a", "a");
    bool displaced = true;
    ASSERT_TRUE(ReplaceFolderDurably(base + "/incoming", base + "/cached", &displaced));
    EXPECT_FALSE(displaced);
    EXPECT_FALSE(std::filesystem::exists(base + "/incoming"));
    std::string what;
    EXPECT_EQ(DiskContent::kNew, CompareFileContent(base + "/cached/sub/a", "", "a", what)) << what;
    EXPECT_FALSE(ReplaceFolderDurably(base + "/missing", base + "/cached", &displaced));
    EXPECT_TRUE(std::filesystem::exists(base + "/cached/sub/a"));
}
