// A trial process leaves no trace: once it is in its sandbox every call that would make,
// change, rename or remove a file fails (as on a read-only disk) while reading goes on and
// the pipe it was given still carries its report; a trial's own trials keep the sandbox.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "Tools/LevelBot/ChildSandbox.h"

namespace ChildSandboxTestsFile
{
namespace
{
namespace fs = std::filesystem;

std::string MakeFolder()
{
    const char* root = std::getenv("ORVEX_TEST_TMP");
    const fs::path base = root != nullptr ? fs::path(root) : fs::temp_directory_path();
    fs::create_directories(base);
    std::string pattern = (base / "levelbot-sandbox-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// What the sandboxed child found, one letter a try: 'R' refused with EROFS, 'A' allowed.
std::string TryEverything(const std::string& folder)
{
    std::string found;
    const std::string existing = folder + "/existing.txt";
    const std::string fresh = folder + "/fresh.txt";
    auto mark = [&](bool refused) { found += refused ? 'R' : 'A'; };
    mark(open(fresh.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644) < 0 && errno == EROFS);
    mark(open(existing.c_str(), O_WRONLY | O_CLOEXEC) < 0 && errno == EROFS);
    mark(open(existing.c_str(), O_RDWR | O_CLOEXEC) < 0 && errno == EROFS);
    mark(open(existing.c_str(), O_RDONLY | O_TRUNC | O_CLOEXEC) < 0 && errno == EROFS);
    mark(std::fopen(fresh.c_str(), "w") == nullptr && errno == EROFS);
    mark(std::fopen(existing.c_str(), "a") == nullptr && errno == EROFS);
    mark(rename(existing.c_str(), fresh.c_str()) != 0 && errno == EROFS);
    mark(unlink(existing.c_str()) != 0 && errno == EROFS);
    mark(mkdir((folder + "/sub").c_str(), 0755) != 0 && errno == EROFS);
    mark(truncate(existing.c_str(), 0) != 0 && errno == EROFS);
    mark(chmod(existing.c_str(), 0600) != 0 && errno == EROFS);
    mark(symlink(existing.c_str(), (folder + "/link").c_str()) != 0 && errno == EROFS);
    // Reading is left alone.
    const int reading = open(existing.c_str(), O_RDONLY | O_CLOEXEC);
    char byte = 0;
    found += reading >= 0 && read(reading, &byte, 1) == 1 && byte == 'x' ? 'A' : 'R';
    return found;
}

// Runs the check in a child (and, nested, in the child's child) and reads what it wrote back.
std::string RunSandboxed(const std::string& folder, bool nested)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(fds[0]);
        const char* reason = nullptr;
        if (!EnterChildSandbox(parent, fds[1], &reason))
            _exit(3);
        if (nested)
        {
            const pid_t middle = getpid();
            const pid_t inner = fork();
            if (inner == 0)
            {
                if (!EnterChildSandbox(middle, fds[1], &reason))
                    _exit(3);
                const std::string found = TryEverything(folder);
                _exit(write(fds[1], found.data(), found.size()) == ssize_t(found.size()) ? 0 : 4);
            }
            int status = 0;
            waitpid(inner, &status, 0);
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 5);
        }
        const std::string found = TryEverything(folder);
        _exit(write(fds[1], found.data(), found.size()) == ssize_t(found.size()) ? 0 : 4);
    }
    close(fds[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof(buffer))) > 0;)
        text.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child status " + std::to_string(status);
    return text;
}

class ChildSandbox : public ::testing::TestWithParam<bool>
{
};

TEST_P(ChildSandbox, RefusesEveryWriteAndKeepsTheReportPipe)
{
    const std::string folder = MakeFolder();
    ASSERT_FALSE(folder.empty());
    {
        std::ofstream existing(folder + "/existing.txt");
        existing << "x";
    }
    EXPECT_EQ("RRRRRRRRRRRRA", RunSandboxed(folder, GetParam()));
    // Nothing changed on the disk.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(std::vector<std::string>{"existing.txt"}, names);
    std::ifstream existing(folder + "/existing.txt");
    std::string content;
    existing >> content;
    EXPECT_EQ("x", content);
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(AndItsOwnTrials, ChildSandbox, ::testing::Values(false, true));
} // namespace
} // namespace ChildSandboxTestsFile

namespace ChildSandboxTestsFile
{
namespace
{
TEST(ChildSandboxTie, ATrialDiesWithItsParentAlsoAsATrialsTrial)
{
    int fds[2];
    ASSERT_EQ(0, pipe(fds));
    const pid_t test = getpid();
    const pid_t middle = fork();
    if (middle == 0)
    {
        const char* reason = nullptr;
        if (!EnterChildSandbox(test, fds[1], &reason))
            _exit(3);
        const pid_t me = getpid();
        if (fork() == 0)
        {
            // The trial's trial holds the pipe open until it dies.
            if (!EnterChildSandbox(me, fds[1], &reason))
                _exit(3);
            close(fds[0]);
            const char ready = 'r';
            if (write(fds[1], &ready, 1) != 1)
                _exit(4);
            for (;;)
                pause();
        }
        char ready = 0;
        // Its trial is tied to it before it goes.
        _exit(read(fds[0], &ready, 1) == 1 ? 0 : 5);
    }
    close(fds[1]);
    int status = 0;
    ASSERT_EQ(middle, waitpid(middle, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The end of the pipe comes once nobody holds it: the orphaned trial was killed.
    pollfd wait{fds[0], POLLIN, 0};
    ASSERT_EQ(1, poll(&wait, 1, 20000)) << "the orphaned trial still runs";
    char byte = 0;
    EXPECT_EQ(0, read(fds[0], &byte, 1));
    close(fds[0]);
}

TEST(ChildSandboxTie, AChildWhoseParentIsNotTheOneNamedDoesNotGoOn)
{
    int fds[2];
    ASSERT_EQ(0, pipe(fds));
    const pid_t pid = fork();
    if (pid == 0)
    {
        const char* reason = nullptr;
        _exit(EnterChildSandbox(getpid(), fds[1], &reason) ? 0 : 7);
    }
    close(fds[1]);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
}
} // namespace
} // namespace ChildSandboxTestsFile
