#pragma once
// Draws the mesh the game object's mesh filter names: one submesh per material slot, through
// the mesh's device buffers. It is on the mesh's user list, so mesh changes and deletion
// reach it.
#include "Runtime/Filters/Mesh/MeshUserList.h"
#include "Runtime/Filters/Renderer.h"

class Mesh;

class MeshRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(MeshRenderer, Renderer)
public:
    explicit MeshRenderer(MemoryLabel label);
    ~MeshRenderer() override;

    static void InitializeClass();

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    void UpdateLocalAABB() override;
    bool CanDynamicBatch() const override { return !m_BatchingVeto; }
    void RenderBatch(const RendererBatchNode* nodes, int count, bool dynamicBatching,
                     const ChannelAssigns& channels) override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    int GetStaticBatchMeshID() const override;
    uint32_t GetMeshHandle() const override;

    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetMeshReference() const { return m_MeshReference; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    Mesh* GetAdditionalVertexStreams() const;
    void SetAdditionalVertexStreams(PPtr<Mesh> mesh) { m_AdditionalVertexStreams = mesh; }

    // The mesh is going away.
    void OnMeshDeleted() { m_CachedMesh = nullptr; }
    void OnMeshChanged();

private:
    void UpdateCachedMesh();

    MeshUserNode m_MeshNode;
    Mesh* m_CachedMesh;
    PPtr<Mesh> m_MeshReference;
    PPtr<Mesh> m_AdditionalVertexStreams;
    bool m_BatchingVeto;
};
