#include "tests/TestSupport/KillDuringWrite.h"
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
enum class ChildEnd
{
    kKilled,
    kCompleted,
    kLost,
};

// Lets the traced child run to the entry of its k-th system call and kills it there.
ChildEnd RunUntilCall(pid_t child, int k)
{
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status))
        return ChildEnd::kLost;
    ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int entries = 0;
    bool atEntry = false;
    int pass = 0;
    for (;;)
    {
        if (ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(pass))) != 0)
            return ChildEnd::kLost;
        pass = 0;
        if (waitpid(child, &status, 0) != child)
            return ChildEnd::kLost;
        if (WIFEXITED(status))
            return WEXITSTATUS(status) == 0 ? ChildEnd::kCompleted : ChildEnd::kLost;
        if (WIFSIGNALED(status))
            return ChildEnd::kLost;
        if (!WIFSTOPPED(status))
            continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80))
        {
            // A signal for the child itself: deliver it.
            pass = WSTOPSIG(status);
            continue;
        }
        atEntry = !atEntry;
        if (atEntry && ++entries == k)
        {
            kill(child, SIGKILL);
            while (waitpid(child, &status, 0) == child && !WIFSIGNALED(status) && !WIFEXITED(status))
            {
            }
            return ChildEnd::kKilled;
        }
    }
}
} // namespace

KillDuringWriteReport KillAtEverySystemCall(const std::function<void()>& write,
                                            const std::function<DiskContent(std::string& what)>& check,
                                            const std::function<void()>& restore, int maxCalls)
{
    KillDuringWriteReport report;
    restore();
    for (int k = 1; k <= maxCalls && !report.completed; ++k)
    {
        const pid_t child = fork();
        if (child < 0)
        {
            report.failures.push_back("fork failed");
            return report;
        }
        if (child == 0)
        {
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            raise(SIGSTOP);
            write();
            _exit(0);
        }
        const ChildEnd end = RunUntilCall(child, k);
        if (end == ChildEnd::kLost)
        {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            report.failures.push_back("the child at system call " + std::to_string(k) + " ended on its own");
            return report;
        }
        if (end == ChildEnd::kCompleted)
            report.completed = true;
        else
            ++report.kills;
        std::string what;
        switch (check(what))
        {
        case DiskContent::kOld:
            ++report.oldSeen;
            break;
        case DiskContent::kNew:
            ++report.newSeen;
            break;
        case DiskContent::kOther:
            report.failures.push_back((end == ChildEnd::kCompleted ? std::string("after the whole write")
                                                                    : "killed at system call " + std::to_string(k)) +
                                      ": " + what);
            break;
        }
        restore();
    }
    return report;
}

DiskContent CompareFileContent(const std::string& path, const std::string& oldContent,
                               const std::string& newContent, std::string& what)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        what = path + " is missing";
        return DiskContent::kOther;
    }
    std::ostringstream content;
    content << file.rdbuf();
    const std::string text = content.str();
    if (text == oldContent)
        return DiskContent::kOld;
    if (text == newContent)
        return DiskContent::kNew;
    what = path + " holds " + std::to_string(text.size()) + " bytes that are neither the old " +
           std::to_string(oldContent.size()) + " nor the new " + std::to_string(newContent.size());
    return DiskContent::kOther;
}
