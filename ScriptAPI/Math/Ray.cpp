#include "ScriptAPI/Math/Ray.h"
#include <string>
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Ray>, "internal calls take Ray by reference as plain data");

ScriptString Ray::ToString() const
{
    const std::string text = "Origin: " + std::string(m_Origin.ToString().View()) + ", Dir: " +
                             std::string(m_Direction.ToString().View());
    return ScriptString(std::string_view(text));
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Ray, "OrvexEngine.dll", "OrvexEngine", "Ray")
{
    ORVEX_FIELD(m_Origin);
    ORVEX_FIELD(m_Direction);
}
