#pragma once
// Renderers that live for one frame: a mesh drawn with a material and a matrix, without a
// game object. They sit in a camera's list or the scene-wide one and are destroyed when the
// list is cleared after rendering. A destroyed mesh reaches them through the mesh's list of
// one-frame users, so they never draw from a freed mesh.
#include <cstdint>
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Filters/Mesh/MeshUserList.h"

class Mesh;

class IntermediateRenderer : public BaseRenderer, public MeshOneFrameUser
{
public:
    IntermediateRenderer();
    ~IntermediateRenderer() override;

    void Initialize(const Matrix4x4f& matrix, const AABB& localBounds, PPtr<Material> material, int layer,
                    bool castShadows, bool receiveShadows);
    // Returns the object's memory to where it came from.
    virtual void Destroy() = 0;

    void RendererBecameVisible() override { m_IsVisibleInScene = true; }
    void RendererBecameInvisible() override { m_IsVisibleInScene = false; }
    int GetLayer() const override { return int(m_Layer); }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterialReference(int) const override { return m_Material; }
    int GetSubsetIndex(int materialIndex) const override { return materialIndex; }
    void UpdateTransformInfo() override {}
    uint32_t GetLayerMask() const { return 1u << m_Layer; }
    virtual bool HasGeometry() const { return false; }
    virtual Mesh* GetMesh() const { return nullptr; }
    void OnMeshBoundsChanged() override {}

    // The block copied into the device before drawing; empty until the caller fills it.
    ShaderPropertyBlock& GetOrCreateCustomProperties();

protected:
    PPtr<Material> m_Material;
    uint32_t m_Layer;
};

class MeshIntermediateRenderer : public IntermediateRenderer
{
public:
    MeshIntermediateRenderer();
    ~MeshIntermediateRenderer() override;

    void Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, PPtr<Material> material,
                    int layer, bool castShadows, bool receiveShadows, int subMesh);
    void Destroy() override;

    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    bool HasGeometry() const override { return m_Mesh != nullptr; }
    bool CanDynamicBatch() const override { return m_Mesh != nullptr; }
    int GetSubsetIndex(int) const override { return m_SubMeshIndex; }
    Mesh* GetMesh() const override { return m_Mesh; }
    void OnMeshDeleted() override { m_Mesh = nullptr; }

protected:
    Mesh* m_Mesh;
    int32_t m_SubMeshIndex;
};

class MeshIntermediateRendererWithDistanceSortingOrder : public MeshIntermediateRenderer
{
public:
    explicit MeshIntermediateRendererWithDistanceSortingOrder(int16_t distanceSortingOrder);
    void Destroy() override;
    int GetDistanceSortingValue() const override { return m_DistanceSortingOrder; }

private:
    int16_t m_DistanceSortingOrder;
};

// One camera's (or the scene's) one-frame renderers, parallel to their world bounds.
class IntermediateRenderers
{
public:
    IntermediateRenderers();
    ~IntermediateRenderers();
    IntermediateRenderers(const IntermediateRenderers&) = delete;
    IntermediateRenderers& operator=(const IntermediateRenderers&) = delete;

    void Add(IntermediateRenderer* renderer);
    // Destroys the renderers from index first on.
    void Clear(size_t first = 0);
    size_t GetRendererCount() const { return m_Nodes.size(); }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }

private:
    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
};

// The scene-wide list; the camera code keeps one per camera.
IntermediateRenderers& GetSceneIntermediateRenderers();
void CleanupSceneIntermediateRenderers();

// A renderer from the pool, initialised and added to the list (the scene's when null).
MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh,
                                                      int16_t distanceSortingOrder, const AABB& localBounds,
                                                      PPtr<Material> material, int layer, bool castShadows,
                                                      bool receiveShadows, int subMesh,
                                                      IntermediateRenderers* list);

// Blocks of the intermediate renderer pools in use, for the tests of their lifetime.
int GetIntermediateRendererBlocksInUse();
