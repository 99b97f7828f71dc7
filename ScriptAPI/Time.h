#pragma once
// Frame timing for game code: game time and frame duration (scaled by the time scale), their
// unscaled forms, the frame counter and real time. All state is the engine's time manager's.
// The getters are inline over their bindings: components read the time every frame.
#include <cstdint>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
namespace TimeCalls
{
extern InternalCallBinding<float()> gameTime;
extern InternalCallBinding<float()> timeSinceLevelLoad;
extern InternalCallBinding<float()> deltaTime;
extern InternalCallBinding<float()> unscaledTime;
extern InternalCallBinding<float()> unscaledDeltaTime;
extern InternalCallBinding<float()> getTimeScale;
extern InternalCallBinding<void(float)> setTimeScale;
extern InternalCallBinding<int32_t()> frameCount;
extern InternalCallBinding<float()> realtimeSinceStartup;
} // namespace TimeCalls

class Time final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Time)
public:
    static float get_time() { return TimeCalls::gameTime(); }
    static float get_timeSinceLevelLoad() { return TimeCalls::timeSinceLevelLoad(); }
    static float get_deltaTime() { return TimeCalls::deltaTime(); }
    static float get_unscaledTime() { return TimeCalls::unscaledTime(); }
    static float get_unscaledDeltaTime() { return TimeCalls::unscaledDeltaTime(); }
    static float get_timeScale() { return TimeCalls::getTimeScale(); }
    // Values outside 0 to 100 are refused with a logged error.
    static void set_timeScale(float value) { TimeCalls::setTimeScale(value); }
    static int32_t get_frameCount() { return TimeCalls::frameCount(); }
    // Reads the clock at each call.
    static float get_realtimeSinceStartup() { return TimeCalls::realtimeSinceStartup(); }
};
} // namespace OrvexEngine
