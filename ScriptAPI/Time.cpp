#include "ScriptAPI/Time.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_TIME_CALL(name) "OrvexEngine.Time::" name

InternalCallBinding<float()> gTime(ORVEX_TIME_CALL("get_time()"));
InternalCallBinding<float()> gTimeSinceLevelLoad(ORVEX_TIME_CALL("get_timeSinceLevelLoad()"));
InternalCallBinding<float()> gDeltaTime(ORVEX_TIME_CALL("get_deltaTime()"));
InternalCallBinding<float()> gUnscaledTime(ORVEX_TIME_CALL("get_unscaledTime()"));
InternalCallBinding<float()> gUnscaledDeltaTime(ORVEX_TIME_CALL("get_unscaledDeltaTime()"));
InternalCallBinding<float()> gGetTimeScale(ORVEX_TIME_CALL("get_timeScale()"));
InternalCallBinding<void(float)> gSetTimeScale(ORVEX_TIME_CALL("set_timeScale(System.Single)"));
InternalCallBinding<int32_t()> gFrameCount(ORVEX_TIME_CALL("get_frameCount()"));
InternalCallBinding<float()> gRealtimeSinceStartup(ORVEX_TIME_CALL("get_realtimeSinceStartup()"));
} // namespace

float Time::get_time()
{
    return gTime();
}

float Time::get_timeSinceLevelLoad()
{
    return gTimeSinceLevelLoad();
}

float Time::get_deltaTime()
{
    return gDeltaTime();
}

float Time::get_unscaledTime()
{
    return gUnscaledTime();
}

float Time::get_unscaledDeltaTime()
{
    return gUnscaledDeltaTime();
}

float Time::get_timeScale()
{
    return gGetTimeScale();
}

void Time::set_timeScale(float value)
{
    gSetTimeScale(value);
}

int32_t Time::get_frameCount()
{
    return gFrameCount();
}

float Time::get_realtimeSinceStartup()
{
    return gRealtimeSinceStartup();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::Time, "OrvexEngine.dll", "OrvexEngine", "Time", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}
