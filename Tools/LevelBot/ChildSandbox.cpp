#include "Tools/LevelBot/ChildSandbox.h"
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace
{
#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
#error "the trial sandbox knows this machine's system calls on x86-64 and arm64 only"
#endif

constexpr unsigned kWriteFlags = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND;

void Refuse(std::vector<sock_filter>& program, long number)
{
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(number), 0, 1));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EROFS & SECCOMP_RET_DATA)));
}

// An open whose flags (argument `flagsArgument`) ask to write, create or truncate.
void RefuseWritingOpen(std::vector<sock_filter>& program, long number, int flagsArgument)
{
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(number), 0, 4));
    const unsigned flagsAt = unsigned(offsetof(seccomp_data, args) + sizeof(uint64_t) * unsigned(flagsArgument));
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flagsAt));
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kWriteFlags, 0, 1));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EROFS & SECCOMP_RET_DATA)));
    // Not a writing open: the number is reloaded for the checks after this one.
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
}

bool InstallFilter()
{
    std::vector<sock_filter> program;
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
#ifdef __NR_open
    RefuseWritingOpen(program, __NR_open, 1);
#endif
    RefuseWritingOpen(program, __NR_openat, 2);
#ifdef __NR_openat2
    // Its flags sit in a structure the filter cannot read: refused whole.
    Refuse(program, __NR_openat2);
#endif
    for (long number : {
#ifdef __NR_creat
             long(__NR_creat),
#endif
#ifdef __NR_rename
             long(__NR_rename),
#endif
#ifdef __NR_unlink
             long(__NR_unlink),
#endif
#ifdef __NR_mkdir
             long(__NR_mkdir),
#endif
#ifdef __NR_rmdir
             long(__NR_rmdir),
#endif
#ifdef __NR_link
             long(__NR_link),
#endif
#ifdef __NR_symlink
             long(__NR_symlink),
#endif
#ifdef __NR_chmod
             long(__NR_chmod),
#endif
             long(__NR_renameat), long(__NR_renameat2), long(__NR_unlinkat), long(__NR_mkdirat), long(__NR_linkat),
             long(__NR_symlinkat), long(__NR_truncate), long(__NR_fchmodat), long(__NR_mknodat)})
        Refuse(program, number);
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog filter;
    filter.len = static_cast<unsigned short>(program.size());
    filter.filter = program.data();
    return syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}
} // namespace

bool EnterChildSandbox(pid_t parent, int keepFd, const char** reason)
{
    // A parent that dies takes its trials with it (each fork's child anew: the tie is not
    // inherited), also one that died before the tie was made.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
    {
        *reason = "cannot tie the trial to its parent";
        return false;
    }
    // A trial's own trials inherit its output and filter (and could not open /dev/null for
    // writing under it).
    static bool entered = false;
    if (entered)
        return true;
    const int nowhere = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nowhere < 0 || dup2(nowhere, 0) < 0 || dup2(nowhere, 1) < 0 || dup2(nowhere, 2) < 0)
    {
        *reason = "cannot send the trial's output away";
        return false;
    }
    if (nowhere > 2 && nowhere != keepFd)
        close(nowhere);
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || !InstallFilter())
    {
        *reason = "the kernel refused the trial's file filter";
        return false;
    }
    entered = true;
    return true;
}
