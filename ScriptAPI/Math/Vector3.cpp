#include "ScriptAPI/Math/Vector3.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Vector3>, "internal calls take Vector3 by reference as plain data");
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Vector3, "OrvexEngine.dll", "OrvexEngine", "Vector3")
{
    ORVEX_FIELD(x);
    ORVEX_FIELD(y);
    ORVEX_FIELD(z);
}
