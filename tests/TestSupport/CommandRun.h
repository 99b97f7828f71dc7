#pragma once
// Runs a shell command and collects its output (standard error too when the command sends
// it there) and its exit status.
#include <sys/wait.h>
#include <cstdio>
#include <string>

struct CommandRun
{
    // -1: the command did not exit normally (or could not start).
    int exitCode = -1;
    std::string output;
};

inline CommandRun RunCommand(const std::string& command)
{
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.output.append(buffer, count);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
