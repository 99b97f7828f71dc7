#include "Runtime/GI/ReflectionProbes.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Graphics/Cubemap.h"

namespace
{
ReflectionProbes* gReflectionProbes = nullptr;
int gProbeRenders = 0;
} // namespace

ReflectionProbes::ReflectionProbes() : m_DefaultCubemap(0), m_DefaultIntensity(1.0f), m_UpdateCount(0) {}

void ReflectionProbes::Update()
{
    // Scheduling realtime probes and rebuilding their blend data need probe components;
    // without them every renderer takes the default reflection.
    ++m_UpdateCount;
}

void ReflectionProbes::SetDefaultReflection(Cubemap* cubemap, float intensity)
{
    m_DefaultCubemap = cubemap != nullptr ? cubemap->GetInstanceID() : 0;
    m_DefaultIntensity = intensity;
}

Cubemap* ReflectionProbes::GetDefaultReflectionCubemap() const
{
    return PPtr<Cubemap>(m_DefaultCubemap).Get();
}

void CreateReflectionProbes()
{
    if (gReflectionProbes == nullptr)
        gReflectionProbes = ORVEX_NEW(ReflectionProbes, kMemRenderer)();
}

void DestroyReflectionProbes()
{
    ORVEX_DELETE(gReflectionProbes, kMemRenderer);
    gReflectionProbes = nullptr;
}

ReflectionProbes& GetReflectionProbes()
{
    return *gReflectionProbes;
}

ReflectionProbes* GetReflectionProbesPtr()
{
    return gReflectionProbes;
}

void BeginReflectionProbeRender()
{
    ++gProbeRenders;
}

void EndReflectionProbeRender()
{
    if (gProbeRenders > 0)
        --gProbeRenders;
}

bool IsRenderingReflectionProbe()
{
    return gProbeRenders > 0;
}
