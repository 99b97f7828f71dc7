#include "ScriptAPI/Math/Color32.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Color32>, "internal calls take Color32 by reference as plain data");
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Color32, "OrvexEngine.dll", "OrvexEngine", "Color32")
{
    ORVEX_FIELD(r);
    ORVEX_FIELD(g);
    ORVEX_FIELD(b);
    ORVEX_FIELD(a);
}
