#pragma once
// Kills a child process at each system call of a write in turn, to show that a file written
// whole holds its old or its new content after a crash, never a mix or nothing.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

enum class DiskContent
{
    kOld,
    kNew,
    kOther,
};

struct KillDuringWriteReport
{
    // Children killed before their write had ended.
    int kills = 0;
    // Kills after which the disk held the old, or the new, content.
    int oldSeen = 0;
    int newSeen = 0;
    // A child ran the write to its end untouched (the kill points then covered all of it).
    bool completed = false;
    // What the disk held instead, and after a kill at which system call.
    std::vector<std::string> failures;
};

// For k = 1, 2, ...: forks a child that runs write and leaves with _exit(0), stops it (ptrace)
// at the entry of its k-th system call and kills it there with SIGKILL; check then says what
// the disk holds (what describes anything else) and restore puts the old content back. Ends
// when a child completes the write, or after maxCalls.
KillDuringWriteReport KillAtEverySystemCall(const std::function<void()>& write,
                                            const std::function<DiskContent(std::string& what)>& check,
                                            const std::function<void()>& restore, int maxCalls = 4000);

// Whether the file holds the old or the new text; anything else (missing, cut short, a mix)
// is described in what.
DiskContent CompareFileContent(const std::string& path, const std::string& oldContent,
                               const std::string& newContent, std::string& what);

// The kills covered the whole write (some before and some after its new content took the
// name) and every one of them left the old or the new content.
inline void ExpectOnlyOldOrNewContent(const KillDuringWriteReport& report)
{
    EXPECT_TRUE(report.completed);
    EXPECT_GT(report.kills, 5);
    EXPECT_GT(report.oldSeen, 0);
    EXPECT_GT(report.newSeen, 0);
    for (const std::string& failure : report.failures)
        ADD_FAILURE() << failure;
}
