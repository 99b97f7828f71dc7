#pragma once
// The stored form of the renderer part, for the sources that run the passes.
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Shaders/Material.h"

namespace rendererlayout
{
constexpr uint32_t kHideInEditorFlag = 0x800001;
// The type-tree builder's mark on vector nodes.
constexpr uint32_t kVectorNodeFlag = 0x200000;
} // namespace rendererlayout

template <class TransferFunction> void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Every pass sees the usage as 0 (none), 1 (interpolate) or 2 (one probe).
    m_LightProbeUsage = NormalizedLightProbeUsage(m_LightProbeUsage);
    transfer.Transfer(m_Enabled, "m_Enabled");
    transfer.Align();
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Align();
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", rendererlayout::kHideInEditorFlag);
    transfer.Transfer(m_LightmapIndexDynamic, "m_LightmapIndexDynamic", rendererlayout::kHideInEditorFlag);
    transfer.Transfer(m_LightmapST, "m_LightmapTilingOffset",
                      rendererlayout::kHideInEditorFlag | rendererlayout::kVectorNodeFlag);
    transfer.Transfer(m_LightmapSTDynamic, "m_LightmapTilingOffsetDynamic",
                      rendererlayout::kHideInEditorFlag | rendererlayout::kVectorNodeFlag);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", 1);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 1);
    // The yes/no flag stays as files before the usage field hold it, and as readers that know
    // only the flag expect it: a single-probe renderer reads there as one that uses probes.
    // The usage field, where stored, says which way; without it the flag decides.
    bool useLightProbes = m_LightProbeUsage != 0;
    transfer.Transfer(useLightProbes, "m_UseLightProbes");
    transfer.Align();
    int32_t usage = m_LightProbeUsage;
    if (transfer.IsReading())
        usage = useLightProbes ? 1 : 0;
    transfer.Transfer(usage, "m_LightProbeUsage");
    // A usage of no known kind is read as the flag says.
    m_LightProbeUsage = usage >= 0 && usage <= 2 ? usage : (useLightProbes ? 1 : 0);
    transfer.Transfer(m_ReflectionProbeUsage, "m_ReflectionProbeUsage");
    transfer.Transfer(m_ProbeAnchor, "m_ProbeAnchor");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", 1);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", 1);
    transfer.Align();
}
