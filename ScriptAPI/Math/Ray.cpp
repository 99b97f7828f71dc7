#include "ScriptAPI/Math/Ray.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Ray>, "internal calls take Ray by reference as plain data");
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Ray, "OrvexEngine.dll", "OrvexEngine", "Ray")
{
    ORVEX_FIELD(m_Origin);
    ORVEX_FIELD(m_Direction);
}
