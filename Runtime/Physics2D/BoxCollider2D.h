#pragma once
// A box collider: one Box2D polygon fixture of four corners.
#include "Runtime/Physics2D/Collider2D.h"

class BoxCollider2D : public Collider2D
{
    REGISTER_DERIVED_CLASS(BoxCollider2D, Collider2D)
public:
    explicit BoxCollider2D(MemoryLabel label);

    void Reset() override;
    void CheckConsistency() override;
    void FitShapeToRenderer() override;
    void CreateShapes(Rigidbody2D* excludedRigidbody) override;

    const Vector2f& GetSize() const { return m_Size; }
    void SetSize(const Vector2f& size);

    static constexpr uint32_t kSizeMetaFlags = 0x200000;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    Vector2f m_Size;
};

template <class TransferFunction> void BoxCollider2D::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    if (transfer.IsOldVersionAtMost(1))
    {
        Vector2f center(0.0f, 0.0f);
        transfer.Transfer(center, "m_Center");
        SetOffsetFromStoredCenter(center);
    }
    transfer.Transfer(m_Size, "m_Size", kSizeMetaFlags);
}
