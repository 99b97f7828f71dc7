#pragma once
// Frame timing for game code: game time and frame duration (scaled by the time scale), their
// unscaled forms, the frame counter and real time. All state is the engine's time manager's.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
class Time final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Time)
public:
    static float get_time();
    static float get_timeSinceLevelLoad();
    static float get_deltaTime();
    static float get_unscaledTime();
    static float get_unscaledDeltaTime();
    static float get_timeScale();
    // Values outside 0 to 100 are refused with a logged error.
    static void set_timeScale(float value);
    static int32_t get_frameCount();
    // Reads the clock at each call.
    static float get_realtimeSinceStartup();
};
} // namespace OrvexEngine
