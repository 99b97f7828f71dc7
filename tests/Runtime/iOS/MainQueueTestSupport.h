#pragma once
// The frame loop's share of a download in the shell's tests: HTTP reports, then the
// web-stream update, until the condition holds or the time is up.
#include <chrono>
#include <functional>
#include "Platform/Http/HttpCallbackQueue.h"
#include "Runtime/Serialize/WebStream/WebStream.h"

inline bool RunMainQueueUntil(const std::function<bool()>& condition, double seconds = 20.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
    {
        GetHttpMainQueue().WaitForPending(0.01);
        GetHttpMainQueue().RunPending();
        UpdateActiveWebStreams();
    }
    return condition();
}
