#pragma once
// Fixed-function pass state whose values may name shader properties, applied to the active
// device. While the device records a display list, the property references go with the values
// so that replay reads them again; otherwise the values are resolved now.
#include <cstdint>

struct DeviceBlendState;
struct GlobalShaderState;
namespace Veltrace
{
class PropertySheet;
struct StateColor;
struct StateValue;
} // namespace Veltrace

void ApplyBlendState(const DeviceBlendState* state, const Veltrace::StateValue& alphaRef,
                     const Veltrace::PropertySheet* sheet, const GlobalShaderState& global);
void ApplyMaterialState(const Veltrace::StateColor& ambient, const Veltrace::StateColor& diffuse,
                        const Veltrace::StateColor& specular, const Veltrace::StateColor& emissive,
                        const Veltrace::StateValue& shininess, const Veltrace::PropertySheet* sheet,
                        const GlobalShaderState& global);
void ApplyColorState(const Veltrace::StateColor& color, const Veltrace::PropertySheet* sheet,
                     const GlobalShaderState& global);
void ApplyFogState(int32_t fogMode, const Veltrace::StateColor& color, const Veltrace::StateValue& start,
                   const Veltrace::StateValue& end, const Veltrace::StateValue& density,
                   const Veltrace::PropertySheet* sheet, const GlobalShaderState& global);
