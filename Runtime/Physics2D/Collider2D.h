#pragma once
// The base of the 2D collision shapes: turns its shape into Box2D fixtures on its rigid
// body's body or on the world's ground body, and keeps them in step with its game object.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;
class PhysicsMaterial2D;
class Rigidbody2D;

// Collider bounds: centre and extents.
struct Bounds2D
{
    Vector3f center;
    Vector3f extents;
};

class Collider2D : public Orvex::Behaviour
{
    REGISTER_DERIVED_CLASS(Collider2D, Orvex::Behaviour)
public:
    explicit Collider2D(MemoryLabel label);
    ~Collider2D() override;

    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;
    // A collider added from code starts fitted to its game object's renderer.
    void ResetAfterAdd() override;
    void Deactivate(Orvex::DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void SupportedMessagesDidChange(uint32_t mask) override;

    // Fits the shape to the game object's renderer; nothing without one.
    virtual void FitShapeToRenderer() = 0;
    // Builds the fixtures of the concrete shape (through CreateFixtures).
    virtual void CreateShapes(Rigidbody2D* excludedRigidbody) = 0;

    void Recreate(bool keepContacts, Rigidbody2D* excludedRigidbody);
    void DestroyFixtures(bool keepContacts);
    // The common tail of CreateShapes: one fixture per shape, or one with the definition's
    // own shape when shapes is null.
    void CreateFixtures(const Matrix4x4f& shapeToBody, b2FixtureDef& fixtureDef, b2Body* body, const b2Shape* const* shapes,
                        int shapeCount);
    // The body the fixtures go on, and the matrix from local space to its frame.
    b2Body* FindAttachedBody(Rigidbody2D* excludedRigidbody, Matrix4x4f& shapeToBody) const;

    Rigidbody2D* GetAttachedRigidbody() const;
    b2Body* GetAttachedBody() const;
    const dynamic_array<b2Fixture*>& GetFixtures() const { return m_Fixtures; }

    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    const Vector2f& GetOffset() const { return m_Offset; }
    void SetOffset(const Vector2f& offset);
    bool GetUsedByEffector() const { return m_UsedByEffector; }
    PhysicsMaterial2D* GetMaterial() const;
    void SetMaterial(const PhysicsMaterial2D* material);

    Bounds2D GetBounds() const;
    bool OverlapPoint(const Vector2f& point) const;

    void OnTransformChanged(int flags);
    void OnLayersChanged();

    // The collider that owns a fixture (its user data).
    static Collider2D* FromFixture(const b2Fixture& fixture);
    // Registers the message handlers of the collider classes.
    static void InitializeClass();

    static constexpr uint32_t kOffsetMetaFlags = 0x200000;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

protected:
    // The fixture definition of the concrete shapes before the base's rules apply.
    static void SetDefaultFixtureDef(b2FixtureDef& fixtureDef);
    // Offset as read from older data; a non-finite value becomes zero.
    void SetOffsetFromStoredCenter(const Vector2f& center);

    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger;
    bool m_UsedByEffector;
    Vector2f m_Offset;

private:
    // The contact listener keeps the count of its pairs that name the collider, so that a
    // collider without pairs is never looked for in the whole pair table.
    friend class CollisionListener2D;

    dynamic_array<b2Fixture*> m_Fixtures;
    Matrix4x4f m_ShapeToBody;
    Vector3f m_CachedBodyScale;
    uint32_t m_ContactPairCount = 0;
};

template <class TransferFunction> void Collider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Transfer(m_UsedByEffector, "m_UsedByEffector");
    transfer.Align();
    transfer.Transfer(m_Offset, "m_Offset", kOffsetMetaFlags);
}
