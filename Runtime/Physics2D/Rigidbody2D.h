#pragma once
// The component that gives a game object a Box2D body in the 2D world.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Physics2D/Physics2DBodyLinks.h"

class b2Body;
class b2Joint;

enum RigidbodyInterpolation2D : uint8_t
{
    kInterpolateNone = 0,
    kInterpolateInterpolate = 1,
    kInterpolateExtrapolate = 2,
};

enum RigidbodySleepMode2D : uint8_t
{
    kSleepNever = 0,
    kSleepStartAwake = 1,
    kSleepStartAsleep = 2,
};

enum RigidbodyConstraints2D : int32_t
{
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
};

// The animator's root-motion record of one frame.
struct AnimatorMoveRecord
{
    Vector3f position;
    Quaternionf rotation;
    float gravityWeight = 1.0f;
    uint8_t handled = 0;
};

class Rigidbody2D : public Orvex::Component
{
    REGISTER_DERIVED_CLASS(Rigidbody2D, Orvex::Component)
public:
    explicit Rigidbody2D(MemoryLabel label);
    ~Rigidbody2D() override;
    void CleanupBeforeDelete() override;

    void Reset() override;
    void CheckConsistency() override;
    void AfterLoad(AfterLoadMode mode) override;
    void Deactivate(Orvex::DeactivateOperation operation) override;
    void SupportedMessagesDidChange(uint32_t mask) override;

    float GetRotation() const;
    void SetRotation(float degrees);
    Vector2f GetVelocity() const;
    void SetVelocity(const Vector2f& velocity);
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    // The inertia about the centre of mass the body turns with now.
    float GetInertia() const;
    void SetInertia(float inertia);
    float GetDrag() const { return m_LinearDrag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    float GetGravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    bool GetFixedAngle() const { return (m_Constraints & kFreezeRotation) != 0; }
    void SetFixedAngle(bool fixed);
    int32_t GetConstraints() const { return m_Constraints; }
    void SetConstraints(int32_t constraints);
    void SetSleeping(bool sleep);
    uint8_t GetInterpolation() const { return m_Interpolate; }
    void SetInterpolation(uint8_t mode);
    uint8_t GetSleepMode() const { return m_SleepingMode; }
    void SetSleepMode(uint8_t mode);
    uint8_t GetCollisionDetection() const { return m_CollisionDetection; }
    void SetCollisionDetection(uint8_t mode);
    void AddForce(const Vector2f& force, int mode);

    static Rigidbody2D* FindRigidbody(Orvex::GameObject* gameObject, const Rigidbody2D* excluded);
    void UpdateConstraints(bool destroyOnly);
    void ResetBody();
    // The engine's mass rule, applied after every change Box2D recomputes the mass for.
    void UpdateMassData();
    bool IsBodyActive() const;
    bool IsBodyAsleep() const;
    b2Body* GetBody() const { return m_Body; }

    void OnTransformChanged(int mask);
    void OnAnimatorMoveBuiltin(AnimatorMoveRecord& record);
    // Algorithms 5.4 of the root motion: puts back the angular state a root-motion frame changed.
    void RestoreAngularRootMotion();

    Physics2DListNode& GetDepthNode() { return m_DepthNode; }
    InterpolationRecord2D& GetInterpolationRecord() { return m_Interpolation; }
    float GetPendingAngularVelocity() const { return m_PendingAngularVelocity; }

    static void InitializeClass();

    static constexpr uint32_t kConstraintsMetaFlags = 0x400001;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    // The contact listener counts the pair records that name the body.
    friend class CollisionListener2D;

    void CreateBody();
    void RecreateCollidersOnBody();

    float m_Mass;
    float m_LinearDrag;
    float m_AngularDrag;
    float m_GravityScale;
    bool m_IsKinematic;
    uint8_t m_Interpolate;
    uint8_t m_SleepingMode;
    uint8_t m_CollisionDetection;
    int32_t m_Constraints;

    bool m_CentreOfMassOverridden;
    bool m_InertiaOverridden;
    Vector2f m_CentreOfMass;
    float m_Inertia;
    b2Body* m_Body;
    b2Joint* m_ConstraintJointX;
    b2Joint* m_ConstraintJointY;
    Physics2DListNode m_DepthNode;
    InterpolationRecord2D m_Interpolation;
    float m_PendingAngularVelocity;
    uint32_t m_ContactPairCount = 0;
};

template <class TransferFunction> void Rigidbody2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_LinearDrag, "m_LinearDrag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_GravityScale, "m_GravityScale");
    const bool oldVersion = transfer.IsOldVersionAtMost(1);
    bool fixedAngle = false;
    if (oldVersion)
        transfer.Transfer(fixedAngle, "m_FixedAngle");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Transfer(m_SleepingMode, "m_SleepingMode");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints", kConstraintsMetaFlags);
    if (oldVersion)
        m_Constraints = fixedAngle ? (m_Constraints | kFreezeRotation) : (m_Constraints & ~kFreezeRotation);
}
