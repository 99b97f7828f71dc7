#include "ScriptAPI/Rendering/Light.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<void(const ScriptingObject*, Color&)> gGetColor(
    "OrvexEngine.Light::INTERNAL_get_color(OrvexEngine.Color&)");
InternalCallBinding<void(ScriptingObject*, const Color&)> gSetColor(
    "OrvexEngine.Light::INTERNAL_set_color(OrvexEngine.Color&)");
} // namespace

Color Light::get_color() const
{
    Color value;
    INTERNAL_get_color(value);
    return value;
}

void Light::set_color(const Color& value)
{
    INTERNAL_set_color(value);
}

void Light::INTERNAL_get_color(Color& value) const
{
    gGetColor(this, value);
}

void Light::INTERNAL_set_color(const Color& value)
{
    gSetColor(this, value);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::Light, "OrvexEngine.dll", "OrvexEngine", "Light", OrvexEngine::Behaviour,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_color);
}
