#include "Runtime/Camera/RendererScene.h"
#include <algorithm>
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
SceneRendererOperations* gOperations = nullptr;
RendererScene* gScene = nullptr;
} // namespace

void SetSceneRendererOperations(SceneRendererOperations* operations)
{
    gOperations = operations;
}

RendererScene::RendererScene()
    : m_PendingRemovals(kMemDynamicArray), m_Nodes(kMemDynamicArray), m_Bounds(kMemDynamicArray),
      m_Visibility(kMemDynamicArray), m_DirtyBounds(kMemDynamicArray), m_OcclusionState(nullptr),
      m_OcclusionData(nullptr), m_StaticNodeCount(0), m_PreventAddRemoveCount(0), m_RebuildRequested(false)
{
    GetGlobalCallbacks().afterCulling.Register(&RendererScene::UpdateVisibilityAfterCulling);
}

RendererScene::~RendererScene()
{
    // The one-frame draws belong to the scene: none outlives it.
    CleanupSceneIntermediateRenderers();
    ClearStaticNodes();
    GetGlobalCallbacks().afterCulling.Unregister(&RendererScene::UpdateVisibilityAfterCulling);
}

int RendererScene::AddRenderer(BaseRenderer& renderer)
{
    if (m_PreventAddRemoveCount != 0 || gOperations == nullptr)
        return -1;
    const AABB bounds = gOperations->GetWorldAABB(renderer);
    return AddNode(&renderer, gOperations->GetLayer(renderer), bounds);
}

int RendererScene::AddNode(BaseRenderer* renderer, int layer, const AABB& bounds)
{
    const int handle = GetNodeCount();
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    m_Nodes.push_back(node);
    m_Bounds.push_back(bounds);
    m_Visibility.push_back(0);
    return handle;
}

BaseRenderer* RendererScene::RemoveRenderer(int handle)
{
    if (handle < 0 || handle >= GetNodeCount())
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    SceneNode& node = m_Nodes[size_t(handle)];
    BaseRenderer* renderer = node.renderer;
    if (m_PreventAddRemoveCount != 0)
    {
        // Queued once: a second queueing would remove whatever is moved into the slot later.
        if (node.disabled == 0)
            m_PendingRemovals.push_back(handle);
        node.disabled = 1;
        return renderer;
    }
    if (handle < m_StaticNodeCount)
    {
        // Static slots keep their place in the occlusion data's order.
        m_Visibility[size_t(handle)] = 0;
        node.renderer = nullptr;
        node.boundsDirty = 0;
        return renderer;
    }
    const int last = GetNodeCount() - 1;
    // The last node moves into the slot even when it is empty: dropping it instead would leave
    // the removed renderer in the scene.
    if (handle != last)
    {
        m_Nodes[size_t(handle)] = m_Nodes[size_t(last)];
        m_Bounds[size_t(handle)] = m_Bounds[size_t(last)];
        // The moved node keeps its visibility bits as they are, so it is neither told again
        // that it became visible nor left without its "became invisible".
        m_Visibility[size_t(handle)] = m_Visibility[size_t(last)];
        if (m_Nodes[size_t(handle)].boundsDirty != 0)
            m_DirtyBounds.push_back(handle);
        if (gOperations != nullptr && m_Nodes[size_t(handle)].renderer != nullptr)
            gOperations->SetSceneHandle(*m_Nodes[size_t(handle)].renderer, handle);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
    return renderer;
}

void RendererScene::SetPreventAddRemove(bool prevent)
{
    if (prevent)
        ++m_PreventAddRemoveCount;
    else if (m_PreventAddRemoveCount > 0)
        --m_PreventAddRemoveCount;
}

void RendererScene::SetBoundsDirty(int handle)
{
    if (handle < 0 || handle >= GetNodeCount())
        return;
    SceneNode& node = m_Nodes[size_t(handle)];
    if (node.boundsDirty != 0)
        return;
    m_DirtyBounds.push_back(handle);
    node.boundsDirty = 1;
}

void RendererScene::UpdateDirtyBounds()
{
    for (int32_t handle : m_DirtyBounds)
    {
        if (handle < 0 || handle >= GetNodeCount())
            continue;
        SceneNode& node = m_Nodes[size_t(handle)];
        if (node.boundsDirty == 0)
            continue;
        if (node.renderer != nullptr && gOperations != nullptr)
            m_Bounds[size_t(handle)] = gOperations->GetWorldAABB(*node.renderer);
        node.boundsDirty = 0;
    }
    m_DirtyBounds.resize_uninitialized(0);
}

void RendererScene::BeginCameraRender()
{
    if (!m_RebuildRequested)
        return;
    m_RebuildRequested = false;
    RebuildStaticNodes();
}

void RendererScene::EndCameraRender()
{
    if (m_PendingRemovals.empty())
        return;
    std::sort(m_PendingRemovals.begin(), m_PendingRemovals.end());
    // Largest first: no pending node is moved before its own removal.
    dynamic_array<int32_t> pending(std::move(m_PendingRemovals));
    m_PendingRemovals = dynamic_array<int32_t>(kMemDynamicArray);
    for (size_t i = pending.size(); i-- > 0;)
        RemoveRenderer(pending[i]);
}

void RendererScene::NotifyBecameInvisible()
{
    for (size_t i = 0; i < m_Visibility.size(); ++i)
    {
        if (m_Visibility[i] == kVisibleLastFrame && m_Nodes[i].renderer != nullptr && gOperations != nullptr)
            gOperations->BecameInvisible(*m_Nodes[i].renderer);
        m_Visibility[i] = uint8_t((m_Visibility[i] & kVisibleThisFrame) << 1);
    }
}

void RendererScene::ClearIntermediateRenderers()
{
    GetSceneIntermediateRenderers().Clear(0);
}

void RendererScene::GetCullData(RendererCullData& staticPart, RendererCullData& dynamicPart) const
{
    staticPart.bounds = m_Bounds.data();
    staticPart.nodes = m_Nodes.data();
    staticPart.count = m_StaticNodeCount;
    dynamicPart.bounds = GetDynamicBounds();
    dynamicPart.nodes = GetDynamicNodes();
    dynamicPart.count = GetDynamicNodeCount();
}

void RendererScene::MarkVisible(const IndexList& list, int base)
{
    if (list.indices == nullptr)
        return;
    for (int32_t i = 0; i < list.count; ++i)
    {
        const int64_t node = int64_t(base) + list.indices[i];
        if (node >= 0 && node < GetNodeCount())
            m_Visibility[size_t(node)] |= kVisibleThisFrame;
    }
}

void RendererScene::UpdateVisibilityAfterCulling(IndexList* visibleLists, RendererCullData*)
{
    if (visibleLists == nullptr)
        return;
    RendererScene& scene = GetRendererScene();
    scene.MarkVisible(visibleLists[kCullListStatic], 0);
    scene.MarkVisible(visibleLists[kCullListDynamic], scene.m_StaticNodeCount);
    scene.SetPreventAddRemove(true);
    for (size_t i = 0; i < scene.m_Visibility.size(); ++i)
    {
        if (scene.m_Visibility[i] != kVisibleThisFrame)
            continue;
        if (scene.m_Nodes[i].renderer != nullptr && gOperations != nullptr)
            gOperations->BecameVisible(*scene.m_Nodes[i].renderer);
        scene.m_Visibility[i] |= kBecameVisibleTold;
    }
    scene.SetPreventAddRemove(false);
}

void RendererScene::RebuildStaticNodes()
{
    UpdateDirtyBounds();
    ClearStaticNodes();
    // No occlusion data exists on this system (no module provides it), so the static part
    // stays empty and every renderer is in the dynamic part.
}

void RendererScene::ClearStaticNodes()
{
    // Nothing creates an occlusion state without occlusion data.
    m_OcclusionData = nullptr;
    m_OcclusionState = nullptr;
    m_StaticNodeCount = 0;
    for (SceneNode& node : m_Nodes)
        node.staticIndex = -1;
    for (int i = 0; i < GetNodeCount();)
    {
        if (m_Nodes[size_t(i)].renderer == nullptr && m_PreventAddRemoveCount == 0)
            RemoveRenderer(i);
        else
            ++i;
    }
}

RendererScene& GetRendererScene()
{
    if (gScene == nullptr)
        gScene = ORVEX_NEW(RendererScene, kMemRenderer)();
    return *gScene;
}

void CleanupRendererScene()
{
    ORVEX_DELETE(gScene, kMemRenderer);
    gScene = nullptr;
}

namespace
{
void CreateRendererSceneAtStart(void*)
{
    GetRendererScene();
}

void DestroyRendererSceneAtStop(void*)
{
    CleanupRendererScene();
}

// The scene lives from the runtime's start to its stop, so its culling hook goes with it.
StaticInitCleanupRegistration gRendererSceneRegistration(CreateRendererSceneAtStart, DestroyRendererSceneAtStop, 0);
} // namespace
