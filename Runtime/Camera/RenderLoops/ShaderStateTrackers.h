#pragma once
// Per-object built-in shader values that change while a loop draws: light-probe spherical
// harmonics, the two reflection probes, lightmap scale-and-offset and the LOD fade. Each
// tracker writes the device's built-in block and the batcher's pending property block, and
// flushes the batcher first when draws are queued, so values never change under queued draws.
#include <cstdint>
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/GI/ReflectionProbeData.h"

class BaseRenderer;
class GfxDevice;
class RenderObjectBatcher;
struct GlobalShaderState;

class SHTracker
{
public:
    // Clears both sets and applies the zero set once.
    void Init(RenderObjectBatcher& batcher, void* loopData);
    void Apply(const float coefficients[kSHCoefficientCount]);
    const float* GetCurrent() const { return m_Current; }

private:
    float m_Current[kSHCoefficientCount] = {};
    float m_Previous[kSHCoefficientCount] = {};
    RenderObjectBatcher* m_Batcher = nullptr;
    void* m_LoopData = nullptr;
};

class ReflectionProbeTracker
{
public:
    // Starts from the default probe data and applies it once.
    void Init(RenderObjectBatcher& batcher, void* loopData);
    void Apply(const ReflectionProbeData& data);
    const ReflectionProbeData& GetCurrent() const { return m_Current; }

private:
    ReflectionProbeData m_Current;
    void* m_LoopData = nullptr;
    RenderObjectBatcher* m_Batcher = nullptr;
};

class LightmapTracker
{
public:
    // Applies the defaults.
    void Init(RenderObjectBatcher& batcher, void* loopData);
    void ApplyDefault();
    // The renderer's lightmap scale-and-offsets when it is lightmapped and the default is not
    // forced; otherwise the defaults, applied once until a lightmapped object comes.
    void Apply(const BaseRenderer& renderer, bool forceDefault);

private:
    bool m_DefaultApplied = false;
    RenderObjectBatcher* m_Batcher = nullptr;
    void* m_LoopData = nullptr;
};

// The vertex-lit loop's lightmap scale-and-offset through the device's fixed-function operation.
void ApplyFixedFunctionLightmapST(const BaseRenderer& renderer, GfxDevice& device, bool forceDefault);
// Device fade = |fade|; "LOD_FADE_CROSSFADE" for fade > 0, "LOD_FADE_PERCENTAGE" for fade < 0.
void SetLODFade(GfxDevice& device, GlobalShaderState& passContext, float fade);
