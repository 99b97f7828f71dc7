#pragma once
// Trials as forked copies of the running game: each child starts where the parent stands
// (a decision point), plays what it was given and sends back one plan line through a pipe.
// At most `jobs` run at once; one that sends nothing within its time is killed. Fork only
// from the main thread between frames.
#include <cstdint>
#include <string>
#include <vector>
#include "Tools/LevelBot/ShotPlan.h"

struct TrialRequest
{
    Shot shot;
    // Decisions after this shot the child searches on its own (0: it only plays the shot).
    int depth = 0;
    // Cups a plan must beat to matter to the parent (-1: any win does).
    int need = -1;
    double seconds = 60.0;
};

class TrialProcesses
{
public:
    explicit TrialProcesses(int jobs);
    ~TrialProcesses();
    TrialProcesses(const TrialProcesses&) = delete;
    TrialProcesses& operator=(const TrialProcesses&) = delete;

    // Runs every request, in order and `jobs` at a time, and gives each one's plan (status
    // kFailed for a child that failed or hung). Returns true in the parent; in a child it
    // returns false with childRequest and childFd set: the caller plays the request and
    // reports with Report.
    bool Run(const std::vector<TrialRequest>& requests, std::vector<Plan>& plans);

    TrialRequest childRequest;
    int childFd = -1;

    // The child's one line, then its end: nothing of the parent's runs after it.
    [[noreturn]] static void Report(int fd, const Plan& plan);

private:
    struct Running
    {
        int pid = -1;
        int fd = -1;
        size_t index = 0;
        double deadline = 0.0;
        std::string text;
    };

    // False in the child.
    bool Start(const TrialRequest& request, size_t index, std::vector<Plan>& plans);
    void Collect(std::vector<Plan>& plans, bool waitForOne);
    void Finish(Running& running, std::vector<Plan>& plans, bool killed);

    int m_Jobs;
    std::vector<Running> m_Running;
};

// Seconds of the monotonic clock.
double MonotonicSeconds();
