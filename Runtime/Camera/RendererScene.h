#pragma once
// The engine-wide registry culling works on: parallel arrays of scene nodes, world bounds and
// visibility bytes, indexed by the handle each renderer keeps. It tells renderers when they
// became visible or invisible, defers removals while its own or the culling's callbacks run,
// and refreshes bounds only for the nodes queued as dirty.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Camera/SceneNode.h"

// What the scene asks of the renderers it holds.
class SceneRendererOperations
{
public:
    virtual ~SceneRendererOperations() {}
    // The renderer's world bounds, its transform info refreshed first when dirty.
    virtual AABB GetWorldAABB(BaseRenderer& renderer) = 0;
    // The renderer's game object's layer.
    virtual int GetLayer(BaseRenderer& renderer) = 0;
    // The scene moved the renderer's entry to another handle.
    virtual void SetSceneHandle(BaseRenderer& renderer, int handle) = 0;
    virtual void BecameVisible(BaseRenderer& renderer) = 0;
    virtual void BecameInvisible(BaseRenderer& renderer) = 0;
};
// Installed by the renderers' library; null (the default) leaves a scene that holds no renderer.
void SetSceneRendererOperations(SceneRendererOperations* operations);

class RendererScene
{
public:
    // Visibility byte bits.
    enum
    {
        kVisibleThisFrame = 1,
        kVisibleLastFrame = 2,
        kBecameVisibleTold = 4,
    };

    RendererScene();
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // The handle, or -1 while adding and removing are locked (the renderer stays out).
    int AddRenderer(BaseRenderer& renderer);
    int AddNode(BaseRenderer* renderer, int layer, const AABB& bounds);
    // The renderer that was at the handle, or null ("Invalid SceneHandle" for a bad one).
    // While locked the node is only disabled and its removal queued.
    BaseRenderer* RemoveRenderer(int handle);
    void SetPreventAddRemove(bool prevent);
    bool IsAddRemovePrevented() const { return m_PreventAddRemoveCount != 0; }

    // Queues the handle's bounds for a refresh before the next cull.
    void SetBoundsDirty(int handle);
    void UpdateDirtyBounds();
    void BeginCameraRender();
    // Carries out the removals queued while locked.
    void EndCameraRender();
    // Once per frame before any camera renders: "became invisible" for nodes seen last
    // frame and not since, then this frame's bits become last frame's.
    void NotifyBecameInvisible();
    // Once per frame at its end: the draw calls issued for this frame without a renderer
    // component are released, so the next frame starts without them.
    void ClearIntermediateRenderers();
    void RequestStaticRebuild() { m_RebuildRequested = true; }

    int GetNodeCount() const { return int(m_Nodes.size()); }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    SceneNode& GetNode(int handle) { return m_Nodes[size_t(handle)]; }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    const uint8_t* GetVisibility() const { return m_Visibility.data(); }
    int GetStaticNodeCount() const { return m_StaticNodeCount; }
    int GetDynamicNodeCount() const { return GetNodeCount() - m_StaticNodeCount; }
    const SceneNode* GetDynamicNodes() const { return m_Nodes.data() + m_StaticNodeCount; }
    const AABB* GetDynamicBounds() const { return m_Bounds.data() + m_StaticNodeCount; }
    // Lists 0 and 1 of a cull: the static and the dynamic part.
    void GetCullData(RendererCullData& staticPart, RendererCullData& dynamicPart) const;
    const void* GetOcclusionData() const { return m_OcclusionData; }
    const void* GetOcclusionState() const { return m_OcclusionState; }

    // The after-culling callback: marks the visible nodes of lists 0 and 1 and tells those
    // newly visible.
    static void UpdateVisibilityAfterCulling(IndexList* visibleLists, RendererCullData* rendererLists);

private:
    void RebuildStaticNodes();
    void ClearStaticNodes();
    void MarkVisible(const IndexList& list, int base);

    dynamic_array<int32_t> m_PendingRemovals;
    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
    dynamic_array<uint8_t> m_Visibility;
    dynamic_array<int32_t> m_DirtyBounds;
    void* m_OcclusionState;
    const void* m_OcclusionData;
    int m_StaticNodeCount;
    int m_PreventAddRemoveCount;
    bool m_RebuildRequested;
};

// The one scene, made on first use.
RendererScene& GetRendererScene();
// Destroys the scene; the next GetRendererScene makes a new one.
void CleanupRendererScene();
