#include "ScriptAPI/Math/SystemClock.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
const std::chrono::system_clock::time_point SystemClock::s_Epoch =
    std::chrono::sys_days(std::chrono::year(1970) / std::chrono::January / 1);
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::SystemClock, "OrvexEngine.dll", "OrvexEngine", "SystemClock", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}
