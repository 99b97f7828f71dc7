#pragma once
// What culling and the render loops see of any renderer: a scene component or a one-frame
// renderer. It keeps the placement (world matrix and bounds, refreshed lazily), the shadow,
// lightmap and probe settings, the custom properties and the sort key.
#include <cstdint>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/TransformType.h"
#include "Runtime/Core/Math/Vector4.h"

class ChannelAssigns;
class Material;
class ShaderPropertyBlock;
class Transform;

enum RendererType : uint8_t
{
    kRendererUnknown = 0,
    kRendererMesh = 1,
    kRendererSprite = 4,
    kRendererParticleSystem = 5,
    kRendererTrail = 6,
    kRendererIntermediate = 10,
};

// How a renderer takes part in global illumination; no renderer of this player is given one.
enum RendererGIKind : uint8_t
{
    kRendererGINone = 0,
    kRendererGIBaked = 1,
    kRendererGIRealtime = 2,
};

enum
{
    kNoLightmapIndex = 0xFFFF,
    kDefaultGlobalSortKey = 0x80008000u,
};

struct RendererTransformInfo
{
    Matrix4x4f worldMatrix = Matrix4x4f::identity;
    AABB worldAABB;
    AABB localAABB;
    TransformType transformType = NoScale;
};

// One renderer of a run the render loop hands over for batching: its world matrix as the loop
// set it, and the renderer.
struct RendererBatchNode
{
    Matrix4x4f worldMatrix = Matrix4x4f::identity;
    TransformType transformType = NoScale;
    class BaseRenderer* renderer = nullptr;
    int subsetIndex = 0;
};

// The key of a sorting layer value and order: high half layer + 32768, low half order + 32768.
uint32_t ComputeGlobalSortKey(int sortingLayerValue, int sortingOrder);

class BaseRenderer
{
public:
    explicit BaseRenderer(RendererType type);
    virtual ~BaseRenderer();
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    virtual void Render(int subsetIndex, const ChannelAssigns& channels) = 0;
    virtual bool CanDynamicBatch() const { return false; }
    // Several queued draws of this renderer class at once; without dynamic batching each is
    // drawn on its own.
    virtual void RenderBatch(const RendererBatchNode* nodes, int count, bool dynamicBatching,
                             const ChannelAssigns& channels);
    virtual void RendererBecameVisible() { m_IsVisibleInScene = true; }
    virtual void RendererBecameInvisible() { m_IsVisibleInScene = false; }
    virtual int GetLayer() const = 0;
    // Renderer-kind specific; 0 unless a module's renderer answers otherwise.
    virtual int GetCustomQuery() const { return 0; }
    virtual int GetMaterialCount() const = 0;
    virtual PPtr<Material> GetMaterialReference(int index) const = 0;
    virtual int GetSubsetIndex(int materialIndex) const = 0;
    virtual int GetStaticBatchMeshID() const { return 0; }
    virtual uint32_t GetMeshHandle() const { return 0; }
    virtual int GetDistanceSortingValue() const { return 0; }
    // Subtracted from the renderer's sort distance when it is queued.
    virtual float GetSortingFudge() const { return 0.0f; }
    virtual void UpdateTransformInfo() = 0;

    // The world bounds, the transform info refreshed first when either dirty flag is set.
    AABB GetWorldAABB();
    const RendererTransformInfo& GetTransformInfo();

    RendererType GetRendererType() const { return m_RendererType; }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }
    RendererGIKind GetGIKind() const { return m_GIKind; }
    void SetGIKind(RendererGIKind kind) { m_GIKind = kind; }
    uint8_t GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(uint8_t value) { m_CastShadows = value; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool value) { m_ReceiveShadows = value; }
    // -1 for none.
    int GetLightmapIndex() const { return m_LightmapIndex == kNoLightmapIndex ? -1 : int(m_LightmapIndex); }
    int GetLightmapIndexDynamic() const
    {
        return m_LightmapIndexDynamic == kNoLightmapIndex ? -1 : int(m_LightmapIndexDynamic);
    }
    const Vector4f& GetLightmapST() const { return m_LightmapST; }
    void SetLightmapST(const Vector4f& value) { m_LightmapST = value; }
    const Vector4f& GetLightmapSTDynamic() const { return m_LightmapSTDynamic; }
    void SetLightmapSTDynamic(const Vector4f& value) { m_LightmapSTDynamic = value; }
    uint32_t GetGlobalSortKey() const { return m_GlobalSortKey; }
    void SetGlobalSortKey(uint32_t key) { m_GlobalSortKey = key; }
    // Null when the renderer has none.
    ShaderPropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    int GetReflectionProbeUsage() const { return m_ReflectionProbeUsage; }
    int GetLightProbeUsage() const { return m_LightProbeUsage; }
    // Usage 1: the probe cell the last interpolation ended in (where the next walk starts);
    // usage 2: the one probe the renderer takes. A cache the drawing updates, hence const.
    int GetLightProbeSlot() const { return m_LightProbeSlot; }
    void SetLightProbeSlot(int slot) const { m_LightProbeSlot = slot; }
    PPtr<Transform> GetProbeAnchor() const { return m_ProbeAnchor; }
    bool IsTransformInfoDirty() const { return m_TransformDirty; }
    bool IsBoundsDirty() const { return m_BoundsDirty; }

protected:
    Vector4f m_LightmapST;
    Vector4f m_LightmapSTDynamic;
    uint16_t m_LightmapIndex;
    uint16_t m_LightmapIndexDynamic;
    RendererType m_RendererType;
    uint8_t m_CastShadows;
    bool m_ReceiveShadows;
    bool m_IsVisibleInScene;
    RendererGIKind m_GIKind;
    int32_t m_ReflectionProbeUsage;
    bool m_TransformDirty;
    bool m_BoundsDirty;
    RendererTransformInfo m_TransformInfo;
    ShaderPropertyBlock* m_CustomProperties;
    uint32_t m_GlobalSortKey;
    int32_t m_LightProbeUsage;
    mutable int32_t m_LightProbeSlot;
    PPtr<Transform> m_ProbeAnchor;
};
