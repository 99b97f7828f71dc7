#include "ScriptAPI/Math/Vector4.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Vector4>, "internal calls take Vector4 by reference as plain data");
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Vector4, "OrvexEngine.dll", "OrvexEngine", "Vector4")
{
    ORVEX_FIELD(x);
    ORVEX_FIELD(y);
    ORVEX_FIELD(z);
    ORVEX_FIELD(w);
}
