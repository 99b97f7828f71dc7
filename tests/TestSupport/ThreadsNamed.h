#pragma once
// Threads of this process counted by name, as the kernel lists them.
#include <dirent.h>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

// The threads named name (names are cut to 15 bytes); -1 when the list cannot be read.
inline int CountThreadsNamed(const std::string& name)
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return -1;
    int named = 0;
    while (dirent* entry = readdir(tasks))
    {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string line;
        if (std::getline(comm, line) && line == name)
            ++named;
    }
    closedir(tasks);
    return named;
}

// The count once it is the expected one, or after five seconds the last count: a joined
// thread stays listed until the kernel reaps it, a moment after the join returns, and a
// started one shows once it has named itself.
inline int ThreadsNamedOnceSettledAt(const std::string& name, int expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int count = CountThreadsNamed(name);
    while (count != expected && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = CountThreadsNamed(name);
    }
    return count;
}
