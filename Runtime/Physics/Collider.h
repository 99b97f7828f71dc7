#pragma once
// The base of the 3D collision components: one kit shape on the kit actor of the nearest
// active rigid body up the hierarchy, or on a static actor of its own.
#include <string>
#include <vector>
#include "Runtime/Core/GameObjects/Component.h"
#include "Platform/Physics3D/Physics3DTypes.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Physics/PhysicMaterialReference.h"

namespace Physics3D
{
class Shape;
struct Geometry;
struct FilterData;
} // namespace Physics3D

class Rigidbody;
class Transform;

class Collider : public Orvex::Component
{
    REGISTER_DERIVED_CLASS(Collider, Orvex::Component)
public:
    enum
    {
        kStoredMetaFlags = 0x800,
        kEnabledMetaFlags = 0x101,
        // TransformChanged: a change the collider made itself.
        kChangeBySelf = 0x80000000,
    };

    explicit Collider(MemoryLabel label);
    ~Collider() override;

    static void InitializeClass();

    void AfterLoad(AfterLoadMode mode) override;
    void SupportedMessagesDidChange(uint32_t mask) override;
    void Deactivate(Orvex::DeactivateOperation operation) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    virtual void SetEnabled(bool value);
    bool GetEnabled() const { return m_Enabled; }
    virtual bool SupportsMaterial() const { return true; }
    virtual bool SupportsIsTrigger() const { return true; }
    virtual void SetIsTrigger(bool value);
    virtual bool GetIsTrigger() const { return m_IsTrigger; }
    virtual Rigidbody* GetAttachedRigidbody() const;
    // Centre and extents in world space.
    virtual void GetBounds(Vector3f& centre, Vector3f& extents) const;
    virtual void CreateShape(Rigidbody* excludeBody) = 0;
    virtual void ScaleChanged() = 0;
    virtual void Cleanup();
    virtual void RecreateShape();
    virtual void CreateShapeIfNeeded();
    // The shape's world pose: the transform's position and rotation, no scale.
    virtual Physics3D::Pose GetShapeWorldPose(const Transform& transform) const;
    virtual void TransformChanged(int mask);
    virtual void SetStaticActorPose();

    void SetMaterial(const PhysicMaterialReference& material);
    const PhysicMaterialReference& GetMaterial() const { return m_Material; }
    Physics3D::Shape* GetShape() const { return m_Shape; }
    float GetContactOffset() const { return m_ContactOffset; }
    const std::vector<Collider*>& GetIgnoreList() const { return m_IgnoreList; }
    void RecreateWithBody(Rigidbody* excludeBody);
    void UpdateBodyMass();
    // Refreshes the layer in both filter datas.
    void LayersChanged();

    // "Scene hierarchy path \"...\"", as the error reports describe a collider.
    virtual std::string Describe() const;

    static Rigidbody* FindAttachedRigidbody(const Collider& collider, const Rigidbody* excludeBody);
    // Notification bits of word0 for a supported-message mask.
    static uint32_t NotificationBits(uint32_t mask);

protected:
    // Builds the shape on the body's actor or a new static actor; false without a shape.
    bool CreateShapeWithGeometry(const Physics3D::Geometry& geometry, Rigidbody* excludeBody);
    // The shape's pose relative to its body, with the finite check.
    void UpdateShapeLocalPose();
    // After a transform change (mask of change bits): the scale (bit 8), then the shape's
    // pose on its body (and the body's mass unless only the body's own object moved) or the
    // static actor's pose. Nothing without a shape.
    void FollowTransform(int mask);
    // Shape flags for this collider's trigger setting.
    uint8_t ShapeFlagsFor(uint8_t flags) const;

    PhysicMaterialReference m_Material;
    Physics3D::Shape* m_Shape = nullptr;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
    std::vector<Collider*> m_IgnoreList;
    float m_ContactOffset;
};

template <class TransferFunction> void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (SupportsMaterial())
        transfer.Transfer(m_Material, "m_Material", kStoredMetaFlags);
    if (SupportsIsTrigger())
        transfer.Transfer(m_IsTrigger, "m_IsTrigger", kStoredMetaFlags);
    transfer.Transfer(m_Enabled, "m_Enabled", kEnabledMetaFlags);
    transfer.Align();
}
