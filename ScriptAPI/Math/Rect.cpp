#include "ScriptAPI/Math/Rect.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Rect>, "internal calls take Rect by reference as plain data");
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Rect, "OrvexEngine.dll", "OrvexEngine", "Rect")
{
    ORVEX_FIELD(m_XMin);
    ORVEX_FIELD(m_YMin);
    ORVEX_FIELD(m_Width);
    ORVEX_FIELD(m_Height);
}
