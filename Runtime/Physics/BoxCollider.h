#pragma once
// The box collision shape: a size and a centre in the game object's local space.
#include "Runtime/Physics/Collider.h"

class BoxCollider : public Collider
{
    REGISTER_DERIVED_CLASS(BoxCollider, Collider)
public:
    explicit BoxCollider(MemoryLabel label);
    ~BoxCollider() override;

    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;
    // Added from code: fitted to the game object's renderer bounds.
    void ResetAfterAdd() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    void CreateShape(Rigidbody* excludeBody) override;
    void ScaleChanged() override;
    void TransformChanged(int mask) override;
    Physics3D::Pose GetShapeWorldPose(const Transform& transform) const override;
    void SetStaticActorPose() override;

    void SetSize(const Vector3f& size);
    const Vector3f& GetSize() const { return m_Size; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    // |size × lossy scale × 0.5|, each axis at least the float epsilon.
    Vector3f GetScaledHalfExtents() const;
    // Size and centre from renderer bounds in local space; none: (1, 1, 1) and (0, 0, 0).
    void FitToBounds(const Vector3f* localCentre, const Vector3f* localExtents);

private:
    Vector3f m_Center;
    Vector3f m_Size;
};

template <class TransferFunction> void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if (transfer.IsOldVersion(1))
    {
        Vector3f extents(m_Size.x * 0.5f, m_Size.y * 0.5f, m_Size.z * 0.5f);
        transfer.Transfer(extents, "m_Extents");
        m_Size = Vector3f(extents.x * 2.0f, extents.y * 2.0f, extents.z * 2.0f);
    }
    else
        transfer.Transfer(m_Size, "m_Size", kStoredMetaFlags);
    transfer.Transfer(m_Center, "m_Center");
}
