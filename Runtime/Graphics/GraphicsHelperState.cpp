#include "Runtime/Graphics/GraphicsHelperState.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/PropertySheet.h"

using Veltrace::PropertySheet;
using Veltrace::StateColor;
using Veltrace::StateValue;

namespace
{
ShaderPropertyLookup::Source LookupSource(Veltrace::PropertySource source)
{
    switch (source)
    {
    case Veltrace::kPropertySourceSheet:
        return ShaderPropertyLookup::kSourceMaterial;
    case Veltrace::kPropertySourceGlobal:
        return ShaderPropertyLookup::kSourceGlobal;
    case Veltrace::kPropertySourceBuiltin:
        return ShaderPropertyLookup::kSourceBuiltin;
    case Veltrace::kPropertySourceNotFound:
        return ShaderPropertyLookup::kSourceNotFound;
    default:
        return ShaderPropertyLookup::kSourceNoName;
    }
}

// A value with where it came from; a constant has no name and is not read again at replay.
float Resolve(const StateValue& value, const PropertySheet* sheet, const GlobalShaderState& global,
              GfxPatchInfo& patch)
{
    patch = GfxPatchInfo();
    if (value.property == -1)
    {
        patch.value = &value.value;
        return value.value;
    }
    Veltrace::PropertySource source;
    const float* found = PropertySheet::FindFloatValue(sheet, global, value.property, source);
    patch.nameID = value.property;
    patch.source = LookupSource(source);
    patch.value = source == Veltrace::kPropertySourceNotFound ? nullptr : found;
    return *found;
}

// Only a colour bound as a whole to one property can be read again at replay; one assembled
// from separately bound components is fixed at recording time.
ColorRGBAf Resolve(const StateColor& color, const PropertySheet* sheet, const GlobalShaderState& global,
                   GfxPatchInfo& patch)
{
    patch = GfxPatchInfo();
    if (color.colorProperty == -1)
        return color.Resolve(sheet, global);
    Veltrace::PropertySource source;
    const Vector4f* found = PropertySheet::FindVectorValue(sheet, global, color.colorProperty, source);
    patch.nameID = color.colorProperty;
    patch.source = LookupSource(source);
    patch.value = source == Veltrace::kPropertySourceNotFound ? nullptr : found;
    return ColorRGBAf(found->x, found->y, found->z, found->w);
}
} // namespace

void ApplyBlendState(const DeviceBlendState* state, const StateValue& alphaRef, const PropertySheet* sheet,
                     const GlobalShaderState& global)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    GfxPatchInfo patch;
    const float reference = Resolve(alphaRef, sheet, global, patch);
    if (!device->IsRecording())
    {
        device->SetBlendState(state, reference);
        return;
    }
    // The recording operation takes the reference from its patch record.
    device->RecordSetBlendState(state, &patch);
}

void ApplyMaterialState(const StateColor& ambient, const StateColor& diffuse, const StateColor& specular,
                        const StateColor& emissive, const StateValue& shininess, const PropertySheet* sheet,
                        const GlobalShaderState& global)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    GfxPatchInfo patches[5];
    const ColorRGBAf a = Resolve(ambient, sheet, global, patches[0]);
    const ColorRGBAf d = Resolve(diffuse, sheet, global, patches[1]);
    const ColorRGBAf s = Resolve(specular, sheet, global, patches[2]);
    const ColorRGBAf e = Resolve(emissive, sheet, global, patches[3]);
    const float power = Resolve(shininess, sheet, global, patches[4]);
    if (device->IsRecording())
        device->RecordSetMaterial(a, d, s, e, power, patches);
    else
        device->SetMaterial(a, d, s, e, power);
}

void ApplyColorState(const StateColor& color, const PropertySheet* sheet, const GlobalShaderState& global)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    GfxPatchInfo patch;
    const ColorRGBAf value = Resolve(color, sheet, global, patch);
    if (device->IsRecording())
        device->RecordSetColor(value, &patch);
    else
        device->SetColor(value);
}

void ApplyFogState(int32_t fogMode, const StateColor& color, const StateValue& start, const StateValue& end,
                   const StateValue& density, const PropertySheet* sheet, const GlobalShaderState& global)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    GfxPatchInfo patches[4];
    GfxFogParams fog;
    fog.mode = fogMode;
    fog.color = Resolve(color, sheet, global, patches[0]);
    fog.start = Resolve(start, sheet, global, patches[1]);
    fog.end = Resolve(end, sheet, global, patches[2]);
    fog.density = Resolve(density, sheet, global, patches[3]);
    if (device->IsRecording())
        device->RecordEnableFog(fog, patches);
    else
        device->EnableFog(fog);
}
