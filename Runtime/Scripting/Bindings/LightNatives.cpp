#include "Runtime/Scripting/Bindings/LightNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/GI/Light.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/Math/Color.h"

namespace
{
Light& ScriptingObjectToLight(const ScriptingObject* self)
{
    return NativeAs<Light>(self);
}

void LightGetColor(const ScriptingObject* self, OrvexEngine::Color& value)
{
    const ColorRGBAf& color = ScriptingObjectToLight(self).GetColor();
    value = OrvexEngine::Color(color.r, color.g, color.b, color.a);
}

void LightSetColor(ScriptingObject* self, const OrvexEngine::Color& value)
{
    ScriptingObjectToLight(self).SetColor(ColorRGBAf(value.r, value.g, value.b, value.a));
}
} // namespace

void RegisterLightNatives()
{
    RegisterInternalCall("OrvexEngine.Light::INTERNAL_get_color", &LightGetColor);
    RegisterInternalCall("OrvexEngine.Light::INTERNAL_set_color", &LightSetColor);
}
