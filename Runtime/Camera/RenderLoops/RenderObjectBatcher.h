#pragma once
// Sits between setting a pass and drawing a renderer subset: consecutive draws with the same
// channel binding and renderer type are queued and drawn together, one by one or as one
// dynamic batch through the renderer class's own multi-draw. It also carries the pending
// per-object property overrides and hands them to the device before the next draw.
#include <cstdint>
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"

class BuiltinShaderParamValues;
class ChannelAssigns;
class GfxDevice;
struct VisibleNode;

// One queued draw.
using BatchEntry = RendererBatchNode;

// The build setting that allows merging queued draws into dynamic batches; the player library
// installs it. Without it batching is allowed, as a build leaves it by default.
typedef bool (*DynamicBatchingSettingFunction)();
void SetDynamicBatchingSettingFunction(DynamicBatchingSettingFunction function);
bool IsDynamicBatchingEnabled();

class RenderObjectBatcher
{
public:
    explicit RenderObjectBatcher(void* ownerContext, MemoryLabel label = kMemTempAlloc);
    // Frees without drawing: the loops flush first.
    ~RenderObjectBatcher();
    RenderObjectBatcher(const RenderObjectBatcher&) = delete;
    RenderObjectBatcher& operator=(const RenderObjectBatcher&) = delete;

    // Takes the active device.
    void BindDevice();
    // Queues or draws one renderer subset with the binding the pass set-up returned.
    void Add(BaseRenderer& renderer, const VisibleNode& node, int subsetIndex, const ChannelAssigns& binding);
    // Draws at once, leaving the queue alone (passes that must not merge).
    void RenderImmediate(BaseRenderer& renderer, const VisibleNode& node, int subsetIndex,
                         const ChannelAssigns& binding);
    void Flush();
    void ApplyPendingProperties();

    bool HasPendingDraws() const { return !m_Entries.empty(); }
    int GetPendingDrawCount() const { return int(m_Entries.size()); }
    // The overrides the trackers add, applied before the next draw.
    ShaderPropertyBlock& GetPendingProperties() { return m_PendingProperties; }
    BuiltinShaderParamValues* GetBuiltinParams() const { return m_BuiltinParams; }
    GfxDevice* GetDevice() const { return m_Device; }
    void* GetOwnerContext() const { return m_OwnerContext; }
    bool GetAllowDynamicBatching() const { return m_AllowDynamicBatching; }

private:
    bool HasPendingProperties() const;
    void DrawOne(BaseRenderer& renderer, const Matrix4x4f& matrix, TransformType type, int subsetIndex,
                 const ChannelAssigns& binding);

    ShaderPropertyBlock m_PendingProperties;
    BuiltinShaderParamValues* m_BuiltinParams;
    GfxDevice* m_Device;
    dynamic_array<BatchEntry> m_Entries;
    const ChannelAssigns* m_CurrentBinding;
    uint32_t m_CurrentRendererType;
    bool m_AllowDynamicBatching;
    void* m_OwnerContext;
};
