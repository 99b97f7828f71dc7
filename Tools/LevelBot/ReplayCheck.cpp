#include "Tools/LevelBot/ReplayCheck.h"
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <sstream>
#include "Tools/LevelBot/TrialProcesses.h"

std::vector<std::string> ResultLines(const std::string& log)
{
    static const std::regex result("^Level [0-9]+-[0-9]+: time [0-9.]+, [0-9]+ cups, [0-9]+ coins$");
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, result))
            lines.push_back(line);
    return lines;
}

bool RunReplay(const ReplayRun& run, std::string& log, std::string& error)
{
    std::vector<std::string> arguments = {run.player, run.dataFolder, "-input", run.input};
    arguments.insert(arguments.end(), run.display.begin(), run.display.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
    {
        error = std::string("no pipe for the replay: ") + std::strerror(errno);
        return false;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0)
    {
        error = std::string("cannot start the replay: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0)
    {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        setenv("ORVEX_APP_ROOT", run.home.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    const double deadline = MonotonicSeconds() + run.timeoutSeconds;
    bool timedOut = false;
    for (;;)
    {
        pollfd wait{fds[0], POLLIN, 0};
        const double left = deadline - MonotonicSeconds();
        if (left <= 0.0)
        {
            timedOut = true;
            break;
        }
        if (poll(&wait, 1, int(std::min(left, 5.0) * 1000.0) + 1) < 0 && errno != EINTR)
            break;
        char buffer[8192];
        const ssize_t n = read(fds[0], buffer, sizeof(buffer));
        if (n > 0)
            log.append(buffer, size_t(n));
        else if (n == 0)
            break;
        else if (errno != EINTR && errno != EAGAIN)
            break;
    }
    close(fds[0]);
    if (timedOut)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (timedOut)
    {
        error = "the replay took more than " + std::to_string(run.timeoutSeconds) + " s";
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        error = WIFEXITED(status) ? "the replay ended with status " + std::to_string(WEXITSTATUS(status))
                                  : "the replay was ended by signal " + std::to_string(WTERMSIG(status));
        return false;
    }
    return true;
}
