// Trials in forked children: each child gets its own request and its one plan line comes
// back in the request's place, whichever finishes first; a child that ends without a line
// or hangs past its time (it is killed) comes back as failed, and the others are not held up.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <vector>
#include "Tools/LevelBot/TrialProcesses.h"

namespace TrialProcessesTestsFile
{
namespace
{
constexpr float kSilent = 3.0f;
constexpr float kHanging = 4.0f;

[[noreturn]] void PlayInChild(const TrialProcesses& processes)
{
    const Shot shot = processes.childRequest.shot;
    if (shot.angle == kSilent)
        _exit(0);
    if (shot.angle == kHanging)
        for (;;)
            pause();
    Plan plan;
    plan.shots = {shot, Shot{shot.angle + 100.0f, 2, 1}};
    plan.outcome.status = TrialOutcome::kGoal;
    plan.outcome.timeLeft = shot.angle * 2.0f;
    plan.outcome.kills = processes.childRequest.depth;
    plan.trials = 5;
    TrialProcesses::Report(processes.childFd, plan);
}

TEST(TrialProcesses, EachReportComesBackInItsRequestsPlace)
{
    std::vector<TrialRequest> requests;
    for (int i = 0; i < 7; ++i)
    {
        TrialRequest request;
        request.shot = Shot{float(i), 9, 0};
        request.depth = i % 3;
        request.seconds = i == int(kHanging) ? 1.0 : 60.0;
        requests.push_back(request);
    }
    std::vector<Plan> plans;
    {
        TrialProcesses processes(3);
        if (!processes.Run(requests, plans))
            PlayInChild(processes);
    }
    ASSERT_EQ(requests.size(), plans.size());
    for (size_t i = 0; i < requests.size(); ++i)
    {
        const Plan& plan = plans[i];
        ASSERT_FALSE(plan.shots.empty()) << i;
        EXPECT_TRUE(plan.shots.front() == requests[i].shot) << i;
        if (float(i) == kSilent || float(i) == kHanging)
        {
            EXPECT_EQ(TrialOutcome::kFailed, plan.outcome.status) << i;
            EXPECT_EQ(1, plan.trials) << i;
            continue;
        }
        EXPECT_EQ(TrialOutcome::kGoal, plan.outcome.status) << i;
        EXPECT_EQ(float(i) * 2.0f, plan.outcome.timeLeft) << i;
        EXPECT_EQ(requests[i].depth, plan.outcome.kills) << i;
        ASSERT_EQ(2u, plan.shots.size()) << i;
        EXPECT_EQ(float(i) + 100.0f, plan.shots[1].angle) << i;
        EXPECT_EQ(5, plan.trials) << i;
    }
}

TEST(TrialProcesses, NothingToRunIsNoWork)
{
    std::vector<Plan> plans(3);
    TrialProcesses processes(2);
    EXPECT_TRUE(processes.Run({}, plans));
    EXPECT_TRUE(plans.empty());
}
} // namespace
} // namespace TrialProcessesTestsFile
