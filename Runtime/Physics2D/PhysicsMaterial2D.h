#pragma once
// The asset that gives 2D colliders their friction and bounciness.
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"

class PhysicsMaterial2D : public NamedObject
{
    REGISTER_DERIVED_CLASS(PhysicsMaterial2D, NamedObject)
public:
    explicit PhysicsMaterial2D(MemoryLabel label);

    void Reset() override;
    void CheckConsistency() override;

    float GetFriction() const { return m_Friction; }
    float GetBounciness() const { return m_Bounciness; }
    void SetFriction(float friction) { m_Friction = friction; }
    void SetBounciness(float bounciness) { m_Bounciness = bounciness; }

    static constexpr uint32_t kValueMetaFlags = 0x800;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    float m_Friction;
    float m_Bounciness;
};

template <class TransferFunction> void PhysicsMaterial2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Friction, "friction", kValueMetaFlags);
    transfer.Transfer(m_Bounciness, "bounciness", kValueMetaFlags);
}
