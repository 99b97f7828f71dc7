#include "ScriptAPI/Math/Vector2.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Vector2>, "internal calls take Vector2 by reference as plain data");
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Vector2, "OrvexEngine.dll", "OrvexEngine", "Vector2")
{
    ORVEX_FIELD(x);
    ORVEX_FIELD(y);
}
