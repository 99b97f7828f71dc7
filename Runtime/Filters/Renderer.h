#pragma once
// The component every drawing component of a game object derives from. It owns the material
// list, the sorting layer and order, static-batching subsets and the renderer's membership in
// the renderer scene. Membership changes wait on the renderer update list until the frame's
// flush (ProcessUpdateList) applies them.
#include <cstdint>
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/Component.h"

class Renderer;

// A renderer's link in the update list.
struct RendererListNode
{
    RendererListNode* previous = nullptr;
    RendererListNode* next = nullptr;
    Renderer* renderer = nullptr;
    bool IsInList() const { return previous != nullptr; }
};

class Renderer : public Orvex::Component, public BaseRenderer
{
    REGISTER_DERIVED_CLASS(Renderer, Component)
public:
    Renderer(RendererType type, MemoryLabel label);
    ~Renderer() override;

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SupportedMessagesDidChange(uint32_t newMask) override;
    void Deactivate(Orvex::DeactivateOperation operation) override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Scene-facing operations.
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    int GetLayer() const override;
    int GetMaterialCount() const override { return int(m_Materials.size()); }
    // No range check: callers check against GetMaterialCount.
    PPtr<Material> GetMaterialReference(int index) const override { return m_Materials[size_t(index)]; }
    int GetSubsetIndex(int materialIndex) const override;
    void UpdateTransformInfo() override;
    // Each renderer kind computes its local bounds into m_TransformInfo.localAABB.
    virtual void UpdateLocalAABB() {}

    void SetSubsetIndex(int materialIndex, int subset);
    void ClearSubsetIndices();
    const dynamic_array<uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }
    virtual void UpdateRenderer();
    void AddToScene();
    void RemoveFromScene();
    void UpdateSceneEntry();
    bool ShouldBeInScene() const;

    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool GetSceneGate() const { return m_SceneGate; }
    void SetSceneGate(bool open);

    void SetMaterialCount(int count);
    // Checked: an index outside the slots logs an error and stores nothing.
    void SetMaterial(PPtr<Material> material, int index);
    // The slot's material as this renderer's own instance, made on first use.
    Material* GetMaterial(int index, bool quiet);
    ShaderPropertyBlock& GetOrCreateCustomProperties();

    // which 0: the lightmap index, 1: the dynamic one. -1 means none; other values outside
    // 0..65535 are refused with an error and store none.
    void SetLightmapIndexInt(int which, int value);

    int GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int id);
    void SetSortingLayerName(const char* name);
    int GetSortingLayerValue() const { return m_SortingLayerValue; }
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order);

    int GetSceneHandle() const { return m_SceneHandle; }
    void SetSceneHandle(int handle) { m_SceneHandle = handle; }
    void TransformChanged();
    void BoundsChanged();

    PPtr<Transform> GetStaticBatchRoot() const { return m_StaticBatchRoot; }
    void SetStaticBatchRoot(PPtr<Transform> root) { m_StaticBatchRoot = root; }
    // 0 none, 1 interpolate, 2 one probe (the light-probe slot); other values interpolate.
    static int NormalizedLightProbeUsage(int usage) { return usage == 2 ? 2 : (usage != 0 ? 1 : 0); }
    void SetLightProbeUsage(int usage) { m_LightProbeUsage = NormalizedLightProbeUsage(usage); }
    void SetReflectionProbeUsage(int usage) { m_ReflectionProbeUsage = usage; }
    void SetProbeAnchor(PPtr<Transform> anchor) { m_ProbeAnchor = anchor; }

    void SetInUpdateList(bool inList);
    bool IsInUpdateList() const { return m_UpdateNode.IsInList(); }
    // Brings every listed renderer into or out of the scene, the most recently listed first.
    static void ProcessUpdateList();
    static int GetUpdateListLength();

protected:
    void SyncSubsetIndices();
    void UpdateGlobalSortKey();
    // Where a statically batched renderer is placed when its root does not resolve.
    static Transform* GetDefaultStaticBatchRoot();

private:
    int m_SceneHandle;
    dynamic_array<PPtr<Material>> m_Materials;
    dynamic_array<uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    void* m_LODGroup;
    RendererListNode m_UpdateNode;
    bool m_Enabled;
    bool m_SceneGate;
    int32_t m_SortingLayerID;
    int16_t m_SortingOrder;
    int16_t m_SortingLayerValue;
};

// The script side of the material list: null on success, else the text of the null-reference
// error the binding raises ("material array is null").
const char* SetSharedMaterialsFromScript(Renderer& renderer, const PPtr<Material>* materials, int count,
                                         bool arrayIsNull);
void SetSharedMaterialFromScript(Renderer& renderer, PPtr<Material> material);
// Slot 0, or a null reference when the list is empty.
PPtr<Material> GetSharedMaterialFromScript(const Renderer& renderer);
// The script setter passes the low 16 bits of its integer, sign-extended.
void SetSortingOrderFromScript(Renderer& renderer, int order);
