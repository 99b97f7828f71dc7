#include "Runtime/Camera/BaseRenderer.h"

uint32_t ComputeGlobalSortKey(int sortingLayerValue, int sortingOrder)
{
    return (uint32_t(sortingLayerValue) << 16) + uint32_t(sortingOrder) + uint32_t(kDefaultGlobalSortKey);
}

BaseRenderer::BaseRenderer(RendererType type)
    : m_LightmapST(1.0f, 1.0f, 0.0f, 0.0f), m_LightmapSTDynamic(1.0f, 1.0f, 0.0f, 0.0f),
      m_LightmapIndex(kNoLightmapIndex), m_LightmapIndexDynamic(kNoLightmapIndex), m_RendererType(type),
      m_CastShadows(1), m_ReceiveShadows(true), m_IsVisibleInScene(false), m_GIKind(kRendererGINone),
      m_ReflectionProbeUsage(0),
      m_TransformDirty(true), m_BoundsDirty(true), m_CustomProperties(nullptr), m_GlobalSortKey(kDefaultGlobalSortKey),
      m_LightProbeUsage(0), m_LightProbeSlot(-1)
{
}

BaseRenderer::~BaseRenderer() {}

void BaseRenderer::RenderBatch(const RendererBatchNode*, int, bool, const ChannelAssigns&) {}

const RendererTransformInfo& BaseRenderer::GetTransformInfo()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        m_TransformDirty = false;
        m_BoundsDirty = false;
    }
    return m_TransformInfo;
}

AABB BaseRenderer::GetWorldAABB()
{
    return GetTransformInfo().worldAABB;
}
