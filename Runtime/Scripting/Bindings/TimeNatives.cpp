#include "Runtime/Scripting/Bindings/TimeNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/Player/TimeManager.h"

namespace
{
// The manager keeps double precision; scripts get Single.
float GetTime()
{
    return static_cast<float>(GetTimeManager().GetCurTime());
}

float GetTimeSinceLevelLoad()
{
    return static_cast<float>(GetTimeManager().GetTimeSinceLevelLoad());
}

float GetDeltaTime()
{
    return GetTimeManager().GetDeltaTime();
}

float GetUnscaledTime()
{
    return static_cast<float>(GetTimeManager().GetUnscaledTime());
}

float GetUnscaledDeltaTime()
{
    return static_cast<float>(GetTimeManager().GetUnscaledDeltaTime());
}

float GetTimeScale()
{
    return GetTimeManager().GetTimeScale();
}

void SetTimeScale(float value)
{
    GetTimeManager().SetTimeScale(value);
}

int32_t GetFrameCount()
{
    return GetTimeManager().GetFrameCount();
}

float GetRealtimeSinceStartup()
{
    return static_cast<float>(GetTimeManager().GetRealtimeSinceStartup());
}
} // namespace

void RegisterTimeNatives()
{
    RegisterInternalCall("OrvexEngine.Time::get_time", &GetTime);
    RegisterInternalCall("OrvexEngine.Time::get_timeSinceLevelLoad", &GetTimeSinceLevelLoad);
    RegisterInternalCall("OrvexEngine.Time::get_deltaTime", &GetDeltaTime);
    RegisterInternalCall("OrvexEngine.Time::get_unscaledTime", &GetUnscaledTime);
    RegisterInternalCall("OrvexEngine.Time::get_unscaledDeltaTime", &GetUnscaledDeltaTime);
    RegisterInternalCall("OrvexEngine.Time::get_timeScale", &GetTimeScale);
    RegisterInternalCall("OrvexEngine.Time::set_timeScale", &SetTimeScale);
    RegisterInternalCall("OrvexEngine.Time::get_frameCount", &GetFrameCount);
    RegisterInternalCall("OrvexEngine.Time::get_realtimeSinceStartup", &GetRealtimeSinceStartup);
}
