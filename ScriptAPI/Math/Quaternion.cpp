#include "ScriptAPI/Math/Quaternion.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Quaternion>, "internal calls take Quaternion by reference as plain data");
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Quaternion, "OrvexEngine.dll", "OrvexEngine", "Quaternion")
{
    ORVEX_FIELD(x);
    ORVEX_FIELD(y);
    ORVEX_FIELD(z);
    ORVEX_FIELD(w);
}
