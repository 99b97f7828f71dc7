#include "ScriptAPI/Math/Plane.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Plane>, "internal calls take Plane by reference as plain data");
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Plane, "OrvexEngine.dll", "OrvexEngine", "Plane")
{
    ORVEX_FIELD(m_Normal);
    ORVEX_FIELD(m_Distance);
}
