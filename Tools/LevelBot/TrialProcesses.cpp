#include "Tools/LevelBot/TrialProcesses.h"
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "Tools/LevelBot/ChildSandbox.h"

double MonotonicSeconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

TrialProcesses::TrialProcesses(int jobs) : m_Jobs(std::max(1, jobs)) {}

TrialProcesses::~TrialProcesses()
{
    for (Running& running : m_Running)
    {
        kill(running.pid, SIGKILL);
        waitpid(running.pid, nullptr, 0);
        close(running.fd);
    }
}

bool TrialProcesses::Run(const std::vector<TrialRequest>& requests, std::vector<Plan>& plans)
{
    plans.assign(requests.size(), Plan());
    for (size_t i = 0; i < requests.size(); ++i)
    {
        plans[i].shots = {requests[i].shot};
        while (int(m_Running.size()) >= m_Jobs)
            Collect(plans, true);
        if (!Start(requests[i], i, plans))
            return false;
    }
    while (!m_Running.empty())
        Collect(plans, true);
    return true;
}

bool TrialProcesses::Start(const TrialRequest& request, size_t index, std::vector<Plan>& plans)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
    {
        std::fprintf(stderr, "OrvexLevelBot: no pipe for a trial: %s\n", std::strerror(errno));
        return true;
    }
    // Nothing the parent printed so far may come out twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
    {
        std::fprintf(stderr, "OrvexLevelBot: no process for a trial: %s\n", std::strerror(errno));
        close(fds[0]);
        close(fds[1]);
        return true;
    }
    if (pid == 0)
    {
        close(fds[0]);
        // The parent's other trials are theirs alone.
        for (const Running& running : m_Running)
            close(running.fd);
        m_Running.clear();
        const char* reason = nullptr;
        if (!EnterChildSandbox(parent, fds[1], &reason))
        {
            Plan failed;
            failed.shots = {request.shot};
            Report(fds[1], failed);
        }
        childRequest = request;
        childFd = fds[1];
        return false;
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    Running running;
    running.pid = pid;
    running.fd = fds[0];
    running.index = index;
    running.deadline = MonotonicSeconds() + request.seconds;
    m_Running.push_back(running);
    (void)plans;
    return true;
}

void TrialProcesses::Collect(std::vector<Plan>& plans, bool waitForOne)
{
    std::vector<pollfd> polls;
    for (const Running& running : m_Running)
        polls.push_back(pollfd{running.fd, POLLIN, 0});
    double nearest = 1e300;
    for (const Running& running : m_Running)
        nearest = std::min(nearest, running.deadline);
    const double wait = waitForOne ? std::max(0.0, nearest - MonotonicSeconds()) : 0.0;
    const int timeout = int(std::min(wait * 1000.0 + 1.0, 1000.0));
    poll(polls.data(), polls.size(), timeout);
    const double now = MonotonicSeconds();
    for (size_t i = m_Running.size(); i-- > 0;)
    {
        Running& running = m_Running[i];
        bool ended = false;
        for (;;)
        {
            char buffer[4096];
            const ssize_t n = read(running.fd, buffer, sizeof(buffer));
            if (n > 0)
            {
                running.text.append(buffer, size_t(n));
                continue;
            }
            if (n == 0)
                ended = true;
            else if (errno == EINTR)
                continue;
            break;
        }
        if (ended || now >= running.deadline)
        {
            Finish(running, plans, !ended);
            m_Running.erase(m_Running.begin() + std::ptrdiff_t(i));
        }
    }
}

void TrialProcesses::Finish(Running& running, std::vector<Plan>& plans, bool killed)
{
    if (killed)
        kill(running.pid, SIGKILL);
    int status = 0;
    waitpid(running.pid, &status, 0);
    close(running.fd);
    Plan& plan = plans[running.index];
    const size_t end = running.text.find('\n');
    Plan reported;
    if (!killed && end != std::string::npos && ParsePlanLine(running.text.substr(0, end), reported))
        plan = reported;
    else
        plan.outcome.status = TrialOutcome::kFailed;
    if (plan.trials == 0)
        plan.trials = 1;
}

void TrialProcesses::Report(int fd, const Plan& plan)
{
    const std::string line = FormatPlanLine(plan) + "\n";
    size_t written = 0;
    while (written < line.size())
    {
        const ssize_t n = write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += size_t(n);
    }
    _exit(0);
}
