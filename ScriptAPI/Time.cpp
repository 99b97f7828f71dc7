#include "ScriptAPI/Time.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace TimeCalls
{
#define ORVEX_TIME_CALL(name) "OrvexEngine.Time::" name

InternalCallBinding<float()> gameTime(ORVEX_TIME_CALL("get_time()"));
InternalCallBinding<float()> timeSinceLevelLoad(ORVEX_TIME_CALL("get_timeSinceLevelLoad()"));
InternalCallBinding<float()> deltaTime(ORVEX_TIME_CALL("get_deltaTime()"));
InternalCallBinding<float()> unscaledTime(ORVEX_TIME_CALL("get_unscaledTime()"));
InternalCallBinding<float()> unscaledDeltaTime(ORVEX_TIME_CALL("get_unscaledDeltaTime()"));
InternalCallBinding<float()> getTimeScale(ORVEX_TIME_CALL("get_timeScale()"));
InternalCallBinding<void(float)> setTimeScale(ORVEX_TIME_CALL("set_timeScale(System.Single)"));
InternalCallBinding<int32_t()> frameCount(ORVEX_TIME_CALL("get_frameCount()"));
InternalCallBinding<float()> realtimeSinceStartup(ORVEX_TIME_CALL("get_realtimeSinceStartup()"));
} // namespace TimeCalls
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::Time, "OrvexEngine.dll", "OrvexEngine", "Time", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}
