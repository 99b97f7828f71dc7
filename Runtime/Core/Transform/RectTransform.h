#pragma once
// The transform of user-interface objects: a rectangle placed inside the parent's rectangle
// by two anchors, an anchored position of the pivot, a size delta and the pivot. The local
// position is derived (the pivot in the parent's space); when the rectangle changes, the
// rectangle children follow and the game objects are told.
#include <cstdint>
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Transform/Transform.h"

class RectTransform;

// What the fit to a sprite needs of a sprite renderer's sprite.
struct RectTransformSpriteInfo
{
    // Sprite rectangle size in pixels.
    Vector2f rectSize;
    float pixelsPerUnit = 0.0f;
    // Of the sprite's bounds, x and y.
    Vector2f boundsCenter;
    Vector2f boundsExtents;
};
// Resolves the sprite of a sprite renderer (loading it when needed); false when it has none.
typedef bool (*SpriteRendererSpriteQuery)(Orvex::Component& spriteRenderer, RectTransformSpriteInfo& info);
// Installed by the renderers; with none installed no sprite can be found.
void SetSpriteRendererSpriteQuery(SpriteRendererSpriteQuery query);

// The static script call "SendReapplyDrivenProperties" of the script-side RectTransform;
// installed by the script host.
typedef void (*ReapplyDrivenPropertiesCall)(RectTransform& rectTransform);
void SetReapplyDrivenPropertiesCall(ReapplyDrivenPropertiesCall call);

class RectTransform : public Transform
{
    REGISTER_DERIVED_CLASS(RectTransform, Transform)
public:
    explicit RectTransform(MemoryLabel label);
    ~RectTransform() override;

    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;
    void ResetAfterAdd() override;
    void SupportedMessagesDidChange(uint32_t newMask) override;
    void Deactivate(Orvex::DeactivateOperation operation) override;

    // The Transform fields, then the five vectors.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Computed first when it has not been yet (all four values 0).
    const Rectf& GetRect();

    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    // Each does nothing for a value approximately equal to the current one.
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);

    // Recomputes this rectangle and its rectangle children, then sends the dimension messages.
    void UpdateRectTransform();
    enum UpdateResult
    {
        kPositionChanged = 1,
        kRectChanged = 2,
    };
    // UpdateResult bits.
    int UpdateRectTransformSilently();
    static void UpdateChildRectTransforms(Transform& transform);

    Rectf CalculateParentSpaceRect();
    Vector3f CalculatePivotPosition(const Rectf& parentSpaceRect) const;

    // Around a re-parent; the restore only when the world pose is kept.
    void GetWorldState(Vector3f& worldPosition, Rectf& rect);
    void RestoreWorldState(const Vector3f& worldPosition, const Rectf& rect);

    void SendReapplyDrivenProperties();

    // The canvas takes over root rectangles through these; nothing is recorded.
    void SetDrivenByObject(Object*) {}
    void SetDrivenProperties(uint32_t) {}
    Object* GetDrivenByObject() const { return nullptr; }

    // The handler of "OnTransformChanged".
    void OnTransformChanged(int mask);
    // Class initialisation: the handler of "OnTransformChanged".
    static void InitializeClass();

private:
    void SetVector(Vector2f& field, const Vector2f& value);
    Rectf GetParentRect();

    Rectf m_Rect;
    Vector2f m_AnchorMin;
    Vector2f m_AnchorMax;
    Vector2f m_AnchoredPosition;
    Vector2f m_SizeDelta;
    Vector2f m_Pivot;
};

// The rectangle transform behind a transform, or null for a plain one.
RectTransform* AsRectTransform(Transform* transform);

// Per component: |a - b| < max(1e-6 * max(|a|, |b|), 8e-5).
bool CompareApproximately(const Vector2f& a, const Vector2f& b);

template <class TransferFunction> void RectTransform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // 0x200000 marks the node, as on the Transform vectors.
    constexpr uint32_t kVectorMetaFlags = 0x200000;
    transfer.Transfer(m_AnchorMin, "m_AnchorMin", kVectorMetaFlags);
    transfer.Transfer(m_AnchorMax, "m_AnchorMax", kVectorMetaFlags);
    transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition", kVectorMetaFlags);
    transfer.Transfer(m_SizeDelta, "m_SizeDelta", kVectorMetaFlags);
    transfer.Transfer(m_Pivot, "m_Pivot", kVectorMetaFlags);
}
