#include "ScriptAPI/Math/Color.h"
#include <bit>
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/ValueTypeSupport.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Color> && sizeof(Color) == sizeof(Vector4), "Color is laid out like Vector4");
static_assert(std::bit_cast<uint32_t>(Color::get_yellow().g) == 0x3F6BEBECu &&
                  std::bit_cast<uint32_t>(Color::get_yellow().b) == 0x3C808081u,
              "yellow's channels are 235/255 and 4/255");

Color Color::Lerp(const Color& a, const Color& b, float t)
{
    t = Mathf::Clamp01(t);
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

bool Color::Equals(const ScriptValue& other) const
{
    const Color* c = UnboxValueType<Color>(other);
    return c != nullptr && ComponentEquals(r, c->r) && ComponentEquals(g, c->g) && ComponentEquals(b, c->b) &&
           ComponentEquals(a, c->a);
}

int32_t Color::GetHashCode() const
{
    return static_cast<Vector4>(*this).GetHashCode();
}

ScriptString Color::ToString() const
{
    return FormatComponents("RGBA(", &r, 4, "F3", ")");
}

bool operator==(const Color& lhs, const Color& rhs)
{
    return static_cast<Vector4>(lhs) == static_cast<Vector4>(rhs);
}

bool operator!=(const Color& lhs, const Color& rhs)
{
    return !(lhs == rhs);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Color, "OrvexEngine.dll", "OrvexEngine", "Color")
{
    ORVEX_FIELD(r);
    ORVEX_FIELD(g);
    ORVEX_FIELD(b);
    ORVEX_FIELD(a);
}
