#pragma once
// The component that makes its game object the root of a user-interface tree: the element
// renderers below it are batched into its meshes and drawn on top of the screen (overlay),
// in front of one camera, or as an object in the world. A canvas below another draws as part
// of its parent unless it overrides sorting.
#include <cstdint>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/UI/CanvasBatchedMesh.h"
#include "Runtime/UI/CanvasElement.h"

class Camera;
class RectTransform;
class Transform;

namespace UI
{
class Canvas;
struct CanvasBatchData;

// Where an element renderer's registration sits in a canvas; all none or -1 when released.
struct CanvasRendererSlot
{
    CanvasBatchData* batchData = nullptr;
    int32_t elementIndex = -1;
    int32_t slotIndex = -1;
    int32_t absoluteDepth = -1;

    bool IsRegistered() const { return batchData != nullptr; }
};

// The batching state of one canvas, in the space of the top canvas of its tree.
struct CanvasBatchData
{
    CanvasBatchData();
    Matrix4x4f rootSpaceMatrix;
    dynamic_array<CanvasRendererSlot*> slots;
    dynamic_array<CanvasElement> elements;
    uint8_t batchesDirty = 1;
    uint8_t elementsDirty = 1;
    Canvas* owner = nullptr;
};

enum CanvasRenderMode : int32_t
{
    kCanvasRenderModeOverlay = 0,
    kCanvasRenderModeCamera = 1,
    kCanvasRenderModeWorld = 2,
};

class Canvas : public Orvex::Behaviour
{
    REGISTER_DERIVED_CLASS(Canvas, Orvex::Behaviour)
public:
    explicit Canvas(MemoryLabel label);
    ~Canvas() override;

    void AfterLoad(AfterLoadMode mode) override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode);
    Camera* GetCamera() const;
    void SetCamera(Camera* camera);
    float GetPlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance);
    bool GetOverrideSorting() const { return m_OverrideSorting != 0; }
    // Takes effect at the next consistency check.
    void SetOverrideSorting(bool value) { m_OverrideSorting = value ? 1 : 0; }
    int GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int id);
    int GetSortingLayerValue() const { return m_SortingLayerValue; }
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);
    bool GetPixelPerfect() const { return m_PixelPerfect != 0; }
    bool GetReceivesEvents() const { return m_ReceivesEvents != 0; }
    bool GetOverridePixelPerfect() const { return m_OverridePixelPerfect != 0; }

    // No stored field holds it: set from code, kept at 0.001 or more. A screen-space canvas
    // sizes itself again at the next screen update.
    float GetScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float factor);

    // The render mode of the top canvas, overlay for a camera canvas without a camera.
    int GetEffectiveRenderMode() const;
    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    Canvas& GetTopCanvas();
    const dynamic_array<Canvas*>& GetNestedCanvases() const { return m_NestedCanvases; }
    float GetPlaceholderOrder() const { return m_PlaceholderOrder; }
    void SetPlaceholderOrder(float order) { m_PlaceholderOrder = order; }

    // The product of the alpha groups from this canvas up to its parent canvas, times the
    // parent's group alpha; a group that ignores parent groups ends the walk.
    float GetGroupAlpha() const;
    // Of the meshes and the nested canvases, in top-canvas space.
    void GetBounds(Vector3f& minimum, Vector3f& maximum);
    void SetBoundsDirty();

    // Sizes a screen-space root canvas to the screen or its camera; then the nested canvases.
    void UpdateScreenRect(bool allowPlanePlacement);
    // Moves a camera canvas onto its camera's plane; adds the change bits.
    void PlaceOnCameraPlane(int& changeMask);

    void UpdateParentCanvas();
    void HandleTransformChanged(int mask);

    // Brings the batches up to date; true when there is at least one.
    bool RefreshBatches();
    // Rebuilds the slot and element lists from the hierarchy when they are dirty.
    void RebuildElements();
    void AssignAbsoluteDepths();

    void SetBatchesDirty() { m_BatchData.batchesDirty = 1; }
    void SetElementsDirty() { m_BatchData.elementsDirty = 1; }
    bool GetBatchesDirty() const { return m_BatchData.batchesDirty != 0; }
    bool GetElementsDirty() const { return m_BatchData.elementsDirty != 0; }
    CanvasBatchData& GetBatchData() { return m_BatchData; }
    const CanvasBatchData& GetBatchData() const { return m_BatchData; }
    BatchedMeshMap& GetBatchedMeshes() { return m_Meshes; }
    const BatchedMeshMap& GetBatchedMeshes() const { return m_Meshes; }
    Matrix4x4f GetRootLocalToWorld();
    Matrix4x4f& GetOverlayProjection() { return m_OverlayProjection; }
    RectTransform* GetRectTransform() const;

    void AddNestedCanvas(Canvas& canvas);
    void RemoveNestedCanvas(Canvas& canvas);
    void SortNestedCanvases();

    static void InitializeClass();
    static void CleanupClass();

private:
    void UpdateRootSpaceMatrix();
    void RefreshSortingLayerValue();
    void ReleaseBatchData();

    int32_t m_RenderMode;
    PPtr<Camera> m_Camera;
    float m_PlaneDistance;
    uint8_t m_PixelPerfect;
    uint8_t m_ReceivesEvents;
    uint8_t m_OverrideSorting;
    uint8_t m_OverridePixelPerfect;
    int32_t m_SortingLayerID;
    int16_t m_SortingOrder;

    CanvasBatchData m_BatchData;
    BatchedMeshMap m_Meshes;
    Matrix4x4f m_OverlayProjection;
    Canvas* m_ParentCanvas;
    dynamic_array<Canvas*> m_NestedCanvases;
    float m_PlaceholderOrder;
    float m_ScaleFactor;
    int16_t m_SortingLayerValue;
    Vector3f m_BoundsMin;
    Vector3f m_BoundsMax;
    uint8_t m_BoundsDirty;
};

// The nearest canvas on the game object's transform or above it (any state), or null.
Canvas* FindCanvasAtOrAbove(Transform* transform);
// Whether a comes before b in a parent's nested list.
bool CompareNestedCanvases(const Canvas* a, const Canvas* b);

template <class TransferFunction> void Canvas::Transfer(TransferFunction& transfer)
{
    // Fields the inspector shows in a simpler form; the sorting fields are references to
    // project settings.
    constexpr uint32_t kSimplifiedFieldFlag = 0x800;
    constexpr uint32_t kSortingFieldFlag = 0x1;
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Camera, "m_Camera", kSimplifiedFieldFlag);
    transfer.Transfer(m_PlaneDistance, "m_PlaneDistance");
    bool pixelPerfect = m_PixelPerfect != 0, receivesEvents = m_ReceivesEvents != 0;
    bool overrideSorting = m_OverrideSorting != 0, overridePixelPerfect = m_OverridePixelPerfect != 0;
    transfer.Transfer(pixelPerfect, "m_PixelPerfect");
    transfer.Transfer(receivesEvents, "m_ReceivesEvents");
    transfer.Transfer(overrideSorting, "m_OverrideSorting");
    transfer.Transfer(overridePixelPerfect, "m_OverridePixelPerfect");
    if (transfer.IsReading())
    {
        m_PixelPerfect = pixelPerfect;
        m_ReceivesEvents = receivesEvents;
        m_OverrideSorting = overrideSorting;
        m_OverridePixelPerfect = overridePixelPerfect;
    }
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kSortingFieldFlag);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kSortingFieldFlag);
}
} // namespace UI
