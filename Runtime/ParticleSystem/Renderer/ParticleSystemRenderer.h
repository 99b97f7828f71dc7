#pragma once
// Draws the particles of the system on its game object and of descendant systems that have no
// renderer of their own. It keeps the bounds the system reports, passes visibility on for
// culling, and caches the indices of up to four meshes for mesh particles.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Filters/Mesh/MeshUserList.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRendererSettings.h"

class Mesh;
class ParticleSystem;

class ParticleSystemRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(ParticleSystemRenderer, Renderer)
public:
    enum
    {
        kMaxMeshes = 4,
    };

    explicit ParticleSystemRenderer(MemoryLabel label);
    ~ParticleSystemRenderer() override;

    static void InitializeClass();

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateLocalAABB() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;

    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    bool CanDynamicBatch() const override { return CanBatch(); }
    void RenderBatch(const RendererBatchNode* nodes, int count, bool dynamicBatching,
                     const ChannelAssigns& channels) override;

    bool CanBatch() const { return m_Settings.renderMode != kParticleRenderMesh; }
    // Draws a run of batchable particle renderers, grouped into chunks of at most 5333 particles.
    void RenderMultiple(const RendererBatchNode* nodes, int count, const ChannelAssigns& channels);
    void GetLocalAABB(Vector3f& center, Vector3f& extents) const;
    AABB GetWorldAABBNoScale() const;
    float GetSortingFudge() const override { return m_Settings.sortingFudge; }

    // Called by the system when an update finished: stores the bounds and queues the renderer.
    void SetLocalAABB(const Vector3f& center, const Vector3f& extents);
    // The box of the system and its renderer-less descendants in this renderer's frame.
    void ComputeParticleBounds(const ParticleSystem& system, Vector3f& min, Vector3f& max, bool isRoot) const;
    static size_t CountParticlesToDraw(const ParticleSystem& system, bool isRoot);

    void RebuildMeshCache();
    // A cached mesh changed: it is cached again (deleted, it leaves the cache).
    void OnMeshChanged(Mesh* deleted);
    // The cached meshes from slot 0 up to the first empty slot.
    int GetCachedMeshCount() const;
    Mesh* GetCachedMesh(int slot) const { return m_CachedMeshes[slot]; }
    const dynamic_array<uint16_t>& GetCachedMeshIndices(int slot) const { return m_CachedIndices[slot]; }

    const ParticleRendererSettings& GetSettings() const { return m_Settings; }
    ParticleRendererSettings& GetSettingsForChange() { return m_Settings; }
    PPtr<Mesh> GetMesh(int slot) const { return m_Meshes[slot]; }
    void SetMesh(int slot, PPtr<Mesh> mesh) { m_Meshes[slot] = mesh; }
    bool HasContent() const { return m_HasContent; }

private:
    ParticleSystem* GetSystem() const;
    void UnlinkMeshUsers();

    ParticleRendererSettings m_Settings;
    Mesh* m_CachedMeshes[kMaxMeshes];
    MeshUserNode m_MeshUsers[kMaxMeshes];
    dynamic_array<uint16_t> m_CachedIndices[kMaxMeshes];
    PPtr<Mesh> m_Meshes[kMaxMeshes];
    Vector3f m_LocalCenter;
    Vector3f m_LocalExtents;
    bool m_HasContent;
};

// The particle system component on the object, or null.
ParticleSystem* GetParticleSystemOf(const Orvex::Component& component);
// The renderer component on the object, or null.
ParticleSystemRenderer* GetParticleSystemRendererOf(const Orvex::Component& component);
