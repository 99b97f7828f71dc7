#include "Runtime/Audio/sound/AudioMainThread.h"
#include <cstdio>
#include "Platform/Posix/TimeSinceStartup.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"

namespace
{
AudioWatchdogClock gClock = nullptr;
} // namespace

bool CheckAudioMainThread(const char* signature)
{
    if (Thread::CurrentThreadIsMainThread())
        return true;
    char text[512];
    std::snprintf(text, sizeof(text), "Function %s may only be called from main thread!", signature);
    ErrorString(text);
    return false;
}

void SetAudioWatchdogClock(AudioWatchdogClock clock) { gClock = clock; }

static double WatchdogNow() { return gClock ? gClock() : GetTimeSinceStartup(); }

AudioLoopWatchdog::AudioLoopWatchdog(const char* sourcePath, int line)
    : m_Path(sourcePath), m_Line(line), m_Start(WatchdogNow())
{
}

bool AudioLoopWatchdog::Expired()
{
    if (WatchdogNow() - m_Start <= 15.0)
        return false;
    char text[512];
    std::snprintf(text, sizeof(text), "Stuck in loop at %s line %d", m_Path, m_Line);
    LogPrintf("%s\n", text);
    ErrorString(text);
    return true;
}
