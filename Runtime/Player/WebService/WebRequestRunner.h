#pragma once
// Runs web request jobs on the web-request queue: waits for the network, makes the request,
// retries after the job's delays and tells the job's listener how it ended.

struct WebRequestContext;
struct WebRequestJob;

// Every wait is cut into steps of this many seconds, each followed by a run-state check.
extern const double kWebRequestWaitStep;

// False (nothing queued, nobody told) when the run state is 0.
bool ScheduleWebRequestJob(WebRequestContext& context, WebRequestJob& job);
void RunWebRequestJob(WebRequestContext& context, WebRequestJob& job);
// True when the run state is still running afterwards. Gives up, answering false, once the
// job's retry delays are used up while the network stays unreachable.
bool WaitForConnectivity(WebRequestContext& context, WebRequestJob& job);
bool WaitForRequestCompletion(WebRequestContext& context);
// A 2xx status: the server took the request.
bool IsAcceptedStatus(int statusCode);
