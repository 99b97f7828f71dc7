#include "ScriptAPI/Math/Color.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Color>, "internal calls take Color by reference as plain data");
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Color, "OrvexEngine.dll", "OrvexEngine", "Color")
{
    ORVEX_FIELD(r);
    ORVEX_FIELD(g);
    ORVEX_FIELD(b);
    ORVEX_FIELD(a);
}
