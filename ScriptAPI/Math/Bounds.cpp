#include "ScriptAPI/Math/Bounds.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Bounds>, "internal calls take Bounds by reference as plain data");
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Bounds, "OrvexEngine.dll", "OrvexEngine", "Bounds")
{
    ORVEX_FIELD(m_Center);
    ORVEX_FIELD(m_Extents);
}
