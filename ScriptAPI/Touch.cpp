#include "ScriptAPI/Touch.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

ORVEX_SCRIPT_ENUM(OrvexEngine::TouchPhase, "OrvexEngine.dll", "OrvexEngine", "TouchPhase")

ORVEX_SCRIPT_STRUCT(OrvexEngine::Touch, "OrvexEngine.dll", "OrvexEngine", "Touch")
{
    ORVEX_PRIVATE_FIELD(m_FingerId);
    ORVEX_PRIVATE_FIELD(m_Position);
    ORVEX_PRIVATE_FIELD(m_RawPosition);
    ORVEX_PRIVATE_FIELD(m_PositionDelta);
    ORVEX_PRIVATE_FIELD(m_TimeDelta);
    ORVEX_PRIVATE_FIELD(m_TapCount);
    ORVEX_PRIVATE_FIELD(m_Phase);
}

namespace OrvexEngine
{
void DefineTouchClasses()
{
    ScriptStructClassOf<Touch>();
    ScriptEnumClassOf<TouchPhase>();
}
} // namespace OrvexEngine
