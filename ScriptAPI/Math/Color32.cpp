#include "ScriptAPI/Math/Color32.h"
#include <string>
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Color32> && sizeof(Color32) == 4, "Color32 is four consecutive bytes");

namespace
{
uint8_t ChannelToByte(float c)
{
    // Written so that a NaN fails both tests and lands on 0.
    if (!(c >= 0.0f))
        return 0;
    if (c > 1.0f)
        return 255;
    return static_cast<uint8_t>(c * 255.0f);
}
} // namespace

Color32::Color32(const Color& c) : r(ChannelToByte(c.r)), g(ChannelToByte(c.g)), b(ChannelToByte(c.b)), a(ChannelToByte(c.a)) {}

Color32::operator Color() const
{
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                 static_cast<float>(a) / 255.0f);
}

ScriptString Color32::ToString() const
{
    const std::string text = "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
                             std::to_string(a) + ")";
    return ScriptString(std::string_view(text));
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Color32, "OrvexEngine.dll", "OrvexEngine", "Color32")
{
    ORVEX_FIELD(r);
    ORVEX_FIELD(g);
    ORVEX_FIELD(b);
    ORVEX_FIELD(a);
}
