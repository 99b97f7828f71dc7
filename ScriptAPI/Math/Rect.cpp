#include "ScriptAPI/Math/Rect.h"
#include <string>
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/FloatText.h"
#include "ScriptAPI/Math/ValueTypeSupport.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Rect>, "internal calls take Rect by reference as plain data");

bool Rect::Equals(const ScriptValue& other) const
{
    const Rect* r = UnboxValueType<Rect>(other);
    return r != nullptr && ComponentEquals(m_XMin, r->m_XMin) && ComponentEquals(m_YMin, r->m_YMin) &&
           ComponentEquals(m_Width, r->m_Width) && ComponentEquals(m_Height, r->m_Height);
}

int32_t Rect::GetHashCode() const
{
    return FloatBitsHash(m_XMin) ^ (FloatBitsHash(m_Width) << 2) ^ (FloatBitsHash(m_YMin) >> 2) ^
           (FloatBitsHash(m_Height) >> 1);
}

ScriptString Rect::ToString() const
{
    const std::string text = "(x:" + FormatFloat(m_XMin, "F2") + ", y:" + FormatFloat(m_YMin, "F2") +
                             ", width:" + FormatFloat(m_Width, "F2") + ", height:" + FormatFloat(m_Height, "F2") + ")";
    return ScriptString(std::string_view(text));
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Rect, "OrvexEngine.dll", "OrvexEngine", "Rect")
{
    ORVEX_FIELD(m_XMin);
    ORVEX_FIELD(m_YMin);
    ORVEX_FIELD(m_Width);
    ORVEX_FIELD(m_Height);
}
