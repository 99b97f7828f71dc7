#include "Runtime/Player/WebService/WebRequestRunner.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Player/WebService/ICloudJobScheduler.h"
#include "Runtime/Player/WebService/IWebRequestJobListener.h"
#include "Runtime/Player/WebService/WebRequestClient.h"
#include "Runtime/Player/WebService/WebRequestContext.h"
#include "Runtime/Player/WebService/WebRequestJob.h"

using OrvexEngine::CloudWebService::kWebRequestJobQueue;

const double kWebRequestWaitStep = 0.25;

int AssumeInternetReachable()
{
    return 1;
}

namespace
{
std::atomic<InternetReachabilityFunction> gPlatformReachability{&AssumeInternetReachable};
}

void SetPlatformInternetReachability(InternetReachabilityFunction function)
{
    gPlatformReachability.store(function != nullptr ? function : &AssumeInternetReachable);
}

InternetReachabilityFunction GetPlatformInternetReachability()
{
    return gPlatformReachability.load();
}

namespace
{
bool IsRunning(const WebRequestContext& context)
{
    return context.runState.load() == WebRequestContext::kRunning;
}

void SleepStep(const WebRequestContext& context)
{
    if (context.sleep != nullptr)
        context.sleep(kWebRequestWaitStep);
    else
        Thread::Sleep(kWebRequestWaitStep);
}

void RunJob(void* userData)
{
    WebRequestJob& job = *static_cast<WebRequestJob*>(userData);
    RunWebRequestJob(*job.context, job);
}

// Waits until more than the delay has passed; false when the run state changed meanwhile.
bool WaitRetryDelay(const WebRequestContext& context, uint32_t delay)
{
    double waited = 0.0;
    while (waited <= static_cast<double>(delay))
    {
        if (!IsRunning(context))
            return false;
        SleepStep(context);
        waited += kWebRequestWaitStep;
    }
    return true;
}
} // namespace

bool IsAcceptedStatus(int statusCode)
{
    return statusCode >= 200 && statusCode <= 299;
}

bool ScheduleWebRequestJob(WebRequestContext& context, WebRequestJob& job)
{
    if (context.runState.load() == 0 || context.scheduler == nullptr)
        return false;
    job.context = &context;
    job.statusCode = 0;
    job.responseHeaders.clear();
    job.responseBody = nullptr;
    job.responseLength = 0;
    return context.scheduler->ScheduleJob(kWebRequestJobQueue, &RunJob, &job);
}

void RunWebRequestJob(WebRequestContext& context, WebRequestJob& job)
{
    WebRequestClient& client = *context.client;
    if (context.lastReachability == 0 && !WaitForConnectivity(context, job))
    {
        job.failed = 1;
        job.listener->OnWebRequestJobDone(job);
        return;
    }
    while (IsRunning(context))
    {
        if (client.Start(job.url, job.requestHeaders, job.body, job.bodyLength) != 1)
            break;
        if (!WaitForRequestCompletion(context))
            break;
        client.GetResponseHeaders(job.responseHeaders, job.statusCode);
        // Only a 2xx answer means the server took the request: anything else is retried or
        // fails, so that nothing it refused is taken as delivered.
        if (IsAcceptedStatus(job.statusCode))
        {
            job.retryIndex = 0;
            job.responseBody = client.GetBody(job.responseLength);
            client.Close();
            job.failed = 0;
            job.listener->OnWebRequestJobDone(job);
            return;
        }
        // Each delay of the list is waited once; when they are used up the job fails
        // instead of hammering the server for ever.
        if (!job.HasRetryLeft())
            break;
        if (!WaitRetryDelay(context, job.CurrentRetryDelay()))
            break;
        job.AdvanceRetry();
        job.statusCode = 0;
        job.responseHeaders.clear();
    }
    client.Close();
    job.failed = 1;
    job.listener->OnWebRequestJobDone(job);
}

bool WaitForConnectivity(WebRequestContext& context, WebRequestJob& job)
{
    context.lastReachability = 0;
    if (!IsRunning(context))
        return false;
    for (;;)
    {
        context.lastReachability = context.reachability();
        if (context.lastReachability != 0 || !job.HasRetryDelays())
        {
            job.retryIndex = 0;
            return IsRunning(context);
        }
        job.AdvanceRetry();
        if (!job.HasRetryLeft())
            return false;
        if (!WaitRetryDelay(context, job.CurrentRetryDelay()))
            return false;
    }
}

bool WaitForRequestCompletion(WebRequestContext& context)
{
    while (IsRunning(context))
    {
        if (context.client->IsDone())
            break;
        SleepStep(context);
    }
    return IsRunning(context);
}
