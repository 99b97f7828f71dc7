#pragma once
// Wall-clock time for code that converts times to and from Unix seconds. The runtime layer
// has no date-time class, so instants are the system clock's time points (UTC based).
#include <chrono>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
class SystemClock final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(SystemClock)
public:
    // 1970-01-01 00:00:00 UTC.
    static const std::chrono::system_clock::time_point s_Epoch;
    static std::chrono::system_clock::time_point get_now() { return std::chrono::system_clock::now(); }
};
} // namespace OrvexEngine
