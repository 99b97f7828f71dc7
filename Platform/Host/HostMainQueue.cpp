#include "Platform/Host/HostMainQueue.h"
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace
{
struct Timer
{
    double due;
    uint64_t id;
    std::function<void()> function;
};

std::mutex gLock;
std::deque<std::function<void()>> gQueue;
std::vector<Timer> gTimers;
uint64_t gNextTimer = 0;
std::atomic<double (*)()> gClock{nullptr};

double MonotonicNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

void PostToHostMainQueue(std::function<void()> function)
{
    std::lock_guard<std::mutex> lock(gLock);
    gQueue.push_back(std::move(function));
}

size_t DrainHostMainQueue()
{
    size_t ran = 0;
    // Due timers in order of their due time, then of scheduling. A timer that a timer
    // schedules waits for the next drain, like a posted closure.
    const double now = GetHostTimerClockNow();
    uint64_t lastScheduled = 0;
    {
        std::lock_guard<std::mutex> lock(gLock);
        lastScheduled = gNextTimer;
    }
    for (;;)
    {
        std::function<void()> function;
        {
            std::lock_guard<std::mutex> lock(gLock);
            auto earliest = gTimers.end();
            for (auto it = gTimers.begin(); it != gTimers.end(); ++it)
                if (it->id <= lastScheduled && it->due <= now && (earliest == gTimers.end() || it->due < earliest->due))
                    earliest = it;
            if (earliest == gTimers.end())
                break;
            function = std::move(earliest->function);
            gTimers.erase(earliest);
        }
        ++ran;
        if (function)
            function();
    }
    std::deque<std::function<void()>> pending;
    {
        std::lock_guard<std::mutex> lock(gLock);
        pending.swap(gQueue);
    }
    for (auto& function : pending)
    {
        ++ran;
        if (function)
            function();
    }
    return ran;
}

size_t GetHostMainQueuePendingCount()
{
    std::lock_guard<std::mutex> lock(gLock);
    return gQueue.size();
}

void SetHostTimerClock(double (*now)())
{
    gClock.store(now);
}

double GetHostTimerClockNow()
{
    double (*clock)() = gClock.load();
    return clock != nullptr ? clock() : MonotonicNow();
}

uint64_t ScheduleHostTimer(double delaySeconds, std::function<void()> function)
{
    const double due = GetHostTimerClockNow() + (delaySeconds > 0.0 ? delaySeconds : 0.0);
    std::lock_guard<std::mutex> lock(gLock);
    gTimers.push_back(Timer{due, ++gNextTimer, std::move(function)});
    return gNextTimer;
}

bool CancelHostTimer(uint64_t timer)
{
    std::lock_guard<std::mutex> lock(gLock);
    for (auto it = gTimers.begin(); it != gTimers.end(); ++it)
        if (it->id == timer)
        {
            gTimers.erase(it);
            return true;
        }
    return false;
}

size_t GetHostTimerCount()
{
    std::lock_guard<std::mutex> lock(gLock);
    return gTimers.size();
}

void ClearHostMainQueue()
{
    std::deque<std::function<void()>> queue;
    std::vector<Timer> timers;
    {
        std::lock_guard<std::mutex> lock(gLock);
        queue.swap(gQueue);
        timers.swap(gTimers);
    }
}
