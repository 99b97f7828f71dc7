#pragma once
// A circle collider: one Box2D circle fixture.
#include "Runtime/Physics2D/Collider2D.h"

class CircleCollider2D : public Collider2D
{
    REGISTER_DERIVED_CLASS(CircleCollider2D, Collider2D)
public:
    explicit CircleCollider2D(MemoryLabel label);

    void Reset() override;
    void CheckConsistency() override;
    void FitShapeToRenderer() override;
    void CreateShapes(Rigidbody2D* excludedRigidbody) override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    float m_Radius;
};

template <class TransferFunction> void CircleCollider2D::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    if (transfer.IsOldVersionAtMost(1))
    {
        Vector2f center(0.0f, 0.0f);
        transfer.Transfer(center, "m_Center");
        SetOffsetFromStoredCenter(center);
    }
    transfer.Transfer(m_Radius, "m_Radius");
}
