#include "Runtime/Scripting/Bindings/LightProbeNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Scripting/Bindings/MathValueConversion.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/SphericalHarmonicsL2.h"

namespace
{
using ScriptSH = OrvexEngine::Rendering::SphericalHarmonicsL2;
static_assert(sizeof(ScriptSH) == sizeof(::SphericalHarmonicsL2), "one layout of 27 floats");

// Written through a copy: the two structs share a layout but are distinct types.
template <class F> void Modify(ScriptSH& sh, F&& change)
{
    ::SphericalHarmonicsL2 engine = Convert<::SphericalHarmonicsL2>(sh);
    change(engine);
    sh = Convert<ScriptSH>(engine);
}

ColorRGBAf ToEngine(const OrvexEngine::Color& color)
{
    return ColorRGBAf(color.r, color.g, color.b, color.a);
}

void SHClear(ScriptSH& sh)
{
    Modify(sh, [](::SphericalHarmonicsL2& engine) { engine.Clear(); });
}

void SHAddAmbientLight(const OrvexEngine::Color& color, ScriptSH& sh)
{
    Modify(sh, [&](::SphericalHarmonicsL2& engine) { engine.AddAmbientLight(ToEngine(color)); });
}

void SHAddDirectionalLight(const OrvexEngine::Vector3& direction, const OrvexEngine::Color& color, ScriptSH& sh)
{
    Modify(sh, [&](::SphericalHarmonicsL2& engine) {
        engine.AddDirectionalLight(Vector3f(direction.x, direction.y, direction.z), ToEngine(color));
    });
}
} // namespace

void RegisterLightProbeNatives()
{
    RegisterInternalCall("OrvexEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_ClearInternal", &SHClear);
    RegisterInternalCall("OrvexEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_AddAmbientLightInternal",
                         &SHAddAmbientLight);
    RegisterInternalCall("OrvexEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_AddDirectionalLightInternal",
                         &SHAddDirectionalLight);
}
