#include <gtest/gtest.h>
#include "Runtime/Player/WebService/CloudJobScheduler.h"
#include "Runtime/Player/WebService/WebRequestContext.h"
#include "Runtime/Player/WebService/WebRequestJob.h"
#include "Runtime/Player/WebService/WebRequestRunner.h"
#include "WebServiceTestSupport.h"

using OrvexEngine::CloudWebService::CloudJobScheduler;
using webtest::RecordingListener;
using webtest::ScriptedClient;
using webtest::ScriptedWaits;

namespace
{
dynamic_array<uint32_t> Delays(std::initializer_list<uint32_t> values)
{
    dynamic_array<uint32_t> delays;
    for (uint32_t value : values)
        delays.push_back(value);
    return delays;
}

struct RunFixture
{
    explicit RunFixture(ScriptedClient& client)
    {
        waits.Install(context);
        client.clock = &waits;
        context.client = &client;
        context.runState.store(WebRequestContext::kRunning);
        job.listener = &listener;
        job.url = "http://127.0.0.1:1/events";
        job.context = &context;
    }
    ScriptedWaits waits;
    WebRequestContext context;
    RecordingListener listener;
    WebRequestJob job;
};
} // namespace

TEST(WebRequestRunner, OnlyA2xxAnswerIsAccepted)
{
    struct Case
    {
        int status;
        bool headersAnswer;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {200, true, true},   {201, true, true},   {204, true, true},  {299, true, true},
        {200, false, true},  {199, true, false},  {300, true, false}, {304, true, false},
        {404, true, false},  {500, true, false},  {503, false, false}, {0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        ScriptedClient client({c.status}, c.headersAnswer);
        RunFixture run(client);
        run.context.lastReachability = 1;
        RunWebRequestJob(run.context, run.job);
        EXPECT_EQ(run.listener.calls.load(), 1);
        EXPECT_EQ(run.job.failed, c.accepted ? 0 : 1);
        EXPECT_EQ(run.job.statusCode, c.status);
        EXPECT_EQ(client.startTimes.size(), 1u);
        if (c.accepted)
        {
            ASSERT_EQ(run.job.responseLength, 6u);
            EXPECT_EQ(std::string(static_cast<const char*>(run.job.responseBody), 6), "answer");
        }
        EXPECT_GE(client.closeCount, 1);
    }
}

TEST(WebRequestRunner, RefusedAnswersAreRetriedAfterEachDelayThenTheJobFails)
{
    ScriptedClient client({500});
    RunFixture run(client);
    const dynamic_array<uint32_t> delays = Delays({5, 10, 30});
    run.job.retryDelays = &delays;
    run.context.lastReachability = 1;
    RunWebRequestJob(run.context, run.job);

    EXPECT_EQ(run.job.failed, 1);
    EXPECT_EQ(run.listener.calls.load(), 1);
    // One first attempt and one retry per delay, each gap longer than its delay by at most
    // one wait step; then the job gives up.
    ASSERT_EQ(client.startTimes.size(), 4u);
    const double expected[] = {5, 10, 30};
    for (int i = 0; i < 3; ++i)
    {
        const double gap = client.startTimes[i + 1] - client.startTimes[i];
        EXPECT_GT(gap, expected[i]) << i;
        EXPECT_LE(gap, expected[i] + kWebRequestWaitStep) << i;
    }
    EXPECT_EQ(run.job.statusCode, 500);
}

TEST(WebRequestRunner, ARetryThatIsAcceptedSucceedsAndResetsTheRetryIndex)
{
    ScriptedClient client({503, 500, 200});
    RunFixture run(client);
    const dynamic_array<uint32_t> delays = Delays({1, 2, 3});
    run.job.retryDelays = &delays;
    run.context.lastReachability = 1;
    RunWebRequestJob(run.context, run.job);
    EXPECT_EQ(run.job.failed, 0);
    EXPECT_EQ(run.job.retryIndex, 0u);
    EXPECT_EQ(client.startTimes.size(), 3u);
    EXPECT_EQ(run.job.statusCode, 200);
}

TEST(WebRequestRunner, WithoutDelaysARefusedAnswerFailsAtOnce)
{
    ScriptedClient client({500, 200});
    RunFixture run(client);
    run.context.lastReachability = 1;
    RunWebRequestJob(run.context, run.job);
    EXPECT_EQ(run.job.failed, 1);
    EXPECT_EQ(client.startTimes.size(), 1u);
    EXPECT_DOUBLE_EQ(run.waits.Now(), 0.0);
}

TEST(WebRequestRunner, ARequestThatCannotStartFails)
{
    ScriptedClient client({200});
    client.startAnswer = 0;
    RunFixture run(client);
    run.context.lastReachability = 1;
    RunWebRequestJob(run.context, run.job);
    EXPECT_EQ(run.job.failed, 1);
    EXPECT_EQ(run.listener.calls.load(), 1);
}

TEST(WebRequestRunner, AnUnreachableNetworkIsWaitedForThroughTheLaterDelaysThenGivenUp)
{
    ScriptedClient client({200});
    RunFixture run(client);
    run.waits.reachabilityAnswers = {0};
    const dynamic_array<uint32_t> delays = Delays({5, 10, 30});
    run.job.retryDelays = &delays;
    RunWebRequestJob(run.context, run.job);

    EXPECT_EQ(run.job.failed, 1);
    EXPECT_EQ(run.listener.calls.load(), 1);
    EXPECT_TRUE(client.startTimes.empty());
    // The first wait uses the second delay, the next the third; then the job stops asking.
    ASSERT_EQ(run.waits.reachabilityTimes.size(), 3u);
    const double gap1 = run.waits.reachabilityTimes[1] - run.waits.reachabilityTimes[0];
    const double gap2 = run.waits.reachabilityTimes[2] - run.waits.reachabilityTimes[1];
    EXPECT_GT(gap1, 10.0);
    EXPECT_LE(gap1, 10.25);
    EXPECT_GT(gap2, 30.0);
    EXPECT_LE(gap2, 30.25);
}

TEST(WebRequestRunner, TheRequestStartsOnceTheNetworkComesBack)
{
    ScriptedClient client({200});
    RunFixture run(client);
    run.waits.reachabilityAnswers = {0, 2};
    const dynamic_array<uint32_t> delays = Delays({5, 10, 30});
    run.job.retryDelays = &delays;
    RunWebRequestJob(run.context, run.job);
    EXPECT_EQ(run.job.failed, 0);
    EXPECT_EQ(run.context.lastReachability, 2);
    EXPECT_EQ(run.job.retryIndex, 0u);
    ASSERT_EQ(client.startTimes.size(), 1u);
    EXPECT_GT(client.startTimes[0], 10.0);
}

TEST(WebRequestRunner, WithoutDelaysAnUnreachableNetworkDoesNotHoldTheRequestBack)
{
    ScriptedClient client({200});
    RunFixture run(client);
    run.waits.reachabilityAnswers = {0};
    RunWebRequestJob(run.context, run.job);
    EXPECT_EQ(run.job.failed, 0);
    EXPECT_EQ(client.startTimes.size(), 1u);
}

TEST(WebRequestRunner, StoppingTheRunStateEndsAWaitingJob)
{
    ScriptedClient client({500});
    RunFixture run(client);
    const dynamic_array<uint32_t> delays = Delays({1000000});
    run.job.retryDelays = &delays;
    run.context.lastReachability = 1;
    CloudJobScheduler scheduler;
    ASSERT_TRUE(scheduler.Initialize());
    run.context.scheduler = &scheduler;
    ASSERT_TRUE(ScheduleWebRequestJob(run.context, run.job));
    ASSERT_TRUE(webtest::WaitUntil([&] { return run.waits.Now() > 1.0; }));
    run.context.runState.store(0);
    ASSERT_TRUE(run.listener.WaitForCalls(1));
    EXPECT_EQ(run.job.failed, 1);
    EXPECT_TRUE(scheduler.Shutdown());
}

TEST(WebRequestRunner, AJobScheduledWhileStoppedIsNotQueued)
{
    ScriptedClient client({200});
    RunFixture run(client);
    CloudJobScheduler scheduler;
    ASSERT_TRUE(scheduler.Initialize());
    run.context.scheduler = &scheduler;
    run.context.runState.store(0);
    EXPECT_FALSE(ScheduleWebRequestJob(run.context, run.job));
    EXPECT_TRUE(scheduler.Shutdown());
    EXPECT_EQ(run.listener.calls.load(), 0);
    EXPECT_TRUE(client.startTimes.empty());
}

TEST(WebRequestJob, RetryDelayHelpers)
{
    WebRequestJob job;
    EXPECT_FALSE(job.HasRetryDelays());
    EXPECT_EQ(job.CurrentRetryDelay(), 0u);
    job.AdvanceRetry();
    EXPECT_EQ(job.retryIndex, 0u);
    const dynamic_array<uint32_t> delays = Delays({5, 10});
    job.retryDelays = &delays;
    const uint32_t expected[] = {5, 10, 0, 0};
    for (uint32_t value : expected)
    {
        EXPECT_EQ(job.CurrentRetryDelay(), value);
        job.AdvanceRetry();
    }
    EXPECT_EQ(job.retryIndex, 2u);
}

namespace
{
std::vector<int>* gOrder = nullptr;
void RecordJob(void* userData)
{
    gOrder->push_back(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
}
} // namespace

TEST(CloudJobScheduler, StartsOnceRunsJobsInOrderAndDrainsOnShutdown)
{
    CloudJobScheduler scheduler;
    EXPECT_FALSE(scheduler.Shutdown());
    EXPECT_FALSE(scheduler.ScheduleJob(0, &RecordJob, nullptr));
    ASSERT_TRUE(scheduler.Initialize());
    EXPECT_FALSE(scheduler.Initialize());
    std::vector<int> order;
    gOrder = &order;
    for (intptr_t i = 0; i < 50; ++i)
        EXPECT_TRUE(scheduler.ScheduleJob(0, &RecordJob, reinterpret_cast<void*>(i)));
    EXPECT_FALSE(scheduler.ScheduleJob(2, &RecordJob, nullptr));
    EXPECT_TRUE(scheduler.Shutdown());
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_FALSE(scheduler.IsStarted());
    gOrder = nullptr;
}
