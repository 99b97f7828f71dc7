#include "Runtime/Camera/RenderLoops/RenderObjectBatcher.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/GI/ApplyObjectMatrix.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

namespace
{
DynamicBatchingSettingFunction gDynamicBatchingSetting = nullptr;

constexpr uint32_t kVertexPositionSource = 1u << 0;
constexpr size_t kReservedEntries = 128;
} // namespace

void SetDynamicBatchingSettingFunction(DynamicBatchingSettingFunction function)
{
    gDynamicBatchingSetting = function;
}

bool IsDynamicBatchingEnabled()
{
    return gDynamicBatchingSetting == nullptr || gDynamicBatchingSetting();
}

RenderObjectBatcher::RenderObjectBatcher(void* ownerContext, MemoryLabel label)
    : m_BuiltinParams(nullptr), m_Device(nullptr), m_Entries(label), m_CurrentBinding(nullptr),
      m_CurrentRendererType(0), m_AllowDynamicBatching(true), m_OwnerContext(ownerContext)
{
    m_Entries.reserve(kReservedEntries);
    BindDevice();
}

RenderObjectBatcher::~RenderObjectBatcher() {}

void RenderObjectBatcher::BindDevice()
{
    m_Device = ActiveGraphicsDevice();
    m_BuiltinParams = m_Device != nullptr ? &m_Device->GetBuiltinParamValues() : nullptr;
}

bool RenderObjectBatcher::HasPendingProperties() const
{
    return !m_PendingProperties.IsEmpty();
}

void RenderObjectBatcher::ApplyPendingProperties()
{
    if (m_Device != nullptr)
        m_Device->SetShaderProperties(m_PendingProperties);
    m_PendingProperties.Clear();
}

void RenderObjectBatcher::DrawOne(BaseRenderer& renderer, const Matrix4x4f& matrix, TransformType type,
                                  int subsetIndex, const ChannelAssigns& binding)
{
    if (m_Device != nullptr)
        ApplyObjectMatrix(*m_Device, matrix, type);
    renderer.Render(subsetIndex, binding);
}

void RenderObjectBatcher::Add(BaseRenderer& renderer, const VisibleNode& node, int subsetIndex,
                              const ChannelAssigns& binding)
{
    if (HasPendingProperties())
        ApplyPendingProperties();
    // Only a pass that reads positions from the mesh can take pre-transformed batch vertices.
    const bool batchable = renderer.CanDynamicBatch() && (binding.GetSourceMap() & kVertexPositionSource) != 0;
    if (&binding != m_CurrentBinding || renderer.GetRendererType() != m_CurrentRendererType || !batchable)
    {
        Flush();
        m_CurrentBinding = &binding;
        m_CurrentRendererType = renderer.GetRendererType();
    }
    if (!batchable)
    {
        DrawOne(renderer, node.transformInfo.worldMatrix, node.transformInfo.transformType, subsetIndex, binding);
        return;
    }
    BatchEntry entry;
    entry.worldMatrix = node.transformInfo.worldMatrix;
    entry.transformType = node.transformInfo.transformType;
    entry.renderer = &renderer;
    entry.subsetIndex = subsetIndex;
    if (!m_Entries.push_back(entry))
        DrawOne(renderer, entry.worldMatrix, entry.transformType, subsetIndex, binding);
}

void RenderObjectBatcher::RenderImmediate(BaseRenderer& renderer, const VisibleNode& node, int subsetIndex,
                                          const ChannelAssigns& binding)
{
    if (HasPendingProperties())
        ApplyPendingProperties();
    DrawOne(renderer, node.transformInfo.worldMatrix, node.transformInfo.transformType, subsetIndex, binding);
}

void RenderObjectBatcher::Flush()
{
    if (m_Entries.empty())
        return;
    if (m_Entries.size() == 1)
    {
        const BatchEntry& entry = m_Entries[0];
        DrawOne(*entry.renderer, entry.worldMatrix, entry.transformType, entry.subsetIndex, *m_CurrentBinding);
    }
    else
    {
        // Every entry has the same renderer type: the first renderer's class draws them all.
        const bool dynamicBatching = m_AllowDynamicBatching && IsDynamicBatchingEnabled();
        m_Entries[0].renderer->RenderBatch(m_Entries.data(), int(m_Entries.size()), dynamicBatching,
                                           *m_CurrentBinding);
    }
    m_Entries.clear();
}
