#pragma once
// The sphere collision shape: a radius following the game object's largest scale axis.
#include "Runtime/Physics/Collider.h"

class SphereCollider : public Collider
{
    REGISTER_DERIVED_CLASS(SphereCollider, Collider)
public:
    explicit SphereCollider(MemoryLabel label);
    ~SphereCollider() override;

    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;
    // Added from code: fitted to the game object's renderer bounds.
    void ResetAfterAdd() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    void CreateShape(Rigidbody* excludeBody) override;
    void ScaleChanged() override;
    void TransformChanged(int mask) override;
    void GetBounds(Vector3f& centre, Vector3f& extents) const override;
    Physics3D::Pose GetShapeWorldPose(const Transform& transform) const override;
    void SetStaticActorPose() override;

    void SetRadius(float radius);
    float GetRadius() const { return m_Radius; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    float GetScaledRadius(const Vector3f& factors = Vector3f(1.0f, 1.0f, 1.0f)) const;
    Vector3f GetGlobalCenter() const;
    void FitToBounds(const Vector3f* localCentre, const Vector3f* localExtents);

private:
    float m_Radius;
    Vector3f m_Center;
};

template <class TransferFunction> void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Radius, "m_Radius", kStoredMetaFlags);
    transfer.Transfer(m_Center, "m_Center");
}
