#pragma once
// The piece of geometry a canvas batches: vertices in the canvas vertex layout, a colour, a
// material (two more for a mask's begin and end elements) and a texture. Every change sets
// the dirty bits of what it touched and queues the renderer with its canvas, which copies
// the changes into its elements at its next refresh. Set from code only.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/UI/Canvas.h"

namespace UI
{
enum CanvasRendererDirtyBits : uint16_t
{
    kCanvasDirtyRect = 0x001,
    kCanvasDirtyMatrix = 0x002,
    kCanvasDirtyLocalBounds = 0x004,
    kCanvasDirtyMaterial = 0x008,
    kCanvasDirtyKind = 0x010,
    kCanvasDirtyVertices = 0x020,
    kCanvasDirtyColor = 0x040,
    kCanvasDirtyAlpha = 0x080,
    kCanvasDirtyPrimaryIndex = 0x100,
    kCanvasDirtyAll = 0x1FF,
    // Synchronise even on an inactive game object.
    kCanvasDirtyForce = 0x200,
};

class CanvasElementRenderer : public Orvex::Component
{
    REGISTER_DERIVED_CLASS(CanvasElementRenderer, Orvex::Component)
public:
    explicit CanvasElementRenderer(MemoryLabel label);
    ~CanvasElementRenderer() override;

    void WillDestroyComponent() override;
    void Deactivate(Orvex::DeactivateOperation operation) override;
    void AfterLoad(AfterLoadMode mode) override;
    void ResetAfterAdd() override;

    // Geometry is nothing stored: only the component part.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    // Copied into the renderer's own array, which the canvas reads while it is registered.
    void SetVertices(const CanvasVertex* vertices, int count);
    void SetColor(const ColorRGBAf& color);
    void SetMaterial(int32_t materialID);
    void SetMaskMaterials(int32_t beginMaterialID, int32_t endMaterialID);
    void SetTexture(int32_t textureID);
    // A mask registers twice: its begin element before its children's, its end after.
    void SetMask(uint8_t maskFlag);
    // The hierarchy or alpha groups above changed: the canvas looks for its renderers anew.
    void OnHierarchyChanged();
    void OnTransformChanged(int mask);
    // Adds the bits and queues the renderer with its canvas.
    void SetDirty(uint16_t bits);

    const ColorRGBAf& GetColor() const { return m_Color; }
    const CanvasVertex* GetVertices() const { return m_VertexCount > 0 ? m_VertexStorage.data() : nullptr; }
    int32_t GetVertexCount() const { return m_VertexCount; }
    int32_t GetMaterial() const { return m_Material; }
    int32_t GetMaskBeginMaterial() const { return m_MaskBeginMaterial; }
    int32_t GetMaskEndMaterial() const { return m_MaskEndMaterial; }
    int32_t GetTexture() const { return m_Texture; }
    uint16_t GetDirtyFlags() const { return m_DirtyFlags; }
    void ClearDirtyFlags() { m_DirtyFlags = 0; }
    uint8_t GetMaskFlag() const { return m_MaskFlag; }
    Canvas* GetCanvas() const { return m_Canvas; }
    void SetCanvas(Canvas* canvas) { m_Canvas = canvas; }
    CanvasRendererSlot& GetSlotA() { return m_SlotA; }
    CanvasRendererSlot& GetSlotB() { return m_SlotB; }
    const CanvasRendererSlot& GetSlotA() const { return m_SlotA; }
    const CanvasRendererSlot& GetSlotB() const { return m_SlotB; }

    static void InitializeClass();

private:
    void LeaveCanvas();

    ColorRGBAf m_Color;
    dynamic_array<CanvasVertex> m_VertexStorage;
    int32_t m_VertexCount;
    int32_t m_Material;
    int32_t m_MaskBeginMaterial;
    int32_t m_MaskEndMaterial;
    int32_t m_Texture;
    uint16_t m_DirtyFlags;
    uint8_t m_MaskFlag;
    Canvas* m_Canvas;
    CanvasRendererSlot m_SlotA;
    CanvasRendererSlot m_SlotB;
};

// Registers the renderer in the canvas when that is its nearest canvas (as slot B for mode
// bit 0x2, else slot A); answers its nearest canvas.
Canvas* RegisterElementRenderer(CanvasElementRenderer& renderer, Canvas& canvas, int mode);
// Copies the dirty parts of the renderer into its elements and clears the bits.
void SyncElementRenderer(CanvasElementRenderer& renderer);
// The product of the enabled alpha groups from the transform up to (not including) stop;
// a group that ignores parent groups ends the walk with what it has, as does reaching the
// top. `reachedStop` tells which.
float MultiplyAlphaGroups(Transform* from, const Transform* stop, bool& reachedStop);
} // namespace UI
