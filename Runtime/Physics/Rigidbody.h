#pragma once
// The component that makes a game object a simulated 3D body: one dynamic kit actor kept
// in step with the stored settings, the transform and the game object's activation.
#include <cstdint>
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

namespace Physics3D
{
class RigidActor;
struct Pose;
}

class Transform;
struct InterpolationRecord;

// The record of an "OnAnimatorMoveBuiltin" message.
struct RootMotionRecord
{
    Vector3f deltaPosition;
    Quaternionf rotation;
    float gravityWeight;
    uint8_t handled;
};

class Rigidbody : public Orvex::Component
{
    REGISTER_DERIVED_CLASS(Rigidbody, Orvex::Component)
public:
    enum Constraints
    {
        kFreezePositionX = 0x02,
        kFreezePositionY = 0x04,
        kFreezePositionZ = 0x08,
        kFreezeRotationX = 0x10,
        kFreezeRotationY = 0x20,
        kFreezeRotationZ = 0x40,
        kFreezeRotation = 0x70,
    };
    enum
    {
        kStoredMetaFlags = 0x800,
        kConstraintsMetaFlags = 0x400001,
    };

    explicit Rigidbody(MemoryLabel label);
    ~Rigidbody() override;

    static void InitializeClass();

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SupportedMessagesDidChange(uint32_t mask) override;
    void Deactivate(Orvex::DeactivateOperation operation) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    void Create(bool inScene);
    void ReleaseActor(bool reattachColliders);

    void SetMass(float mass);
    float GetMass() const { return m_Mass; }
    void SetDrag(float drag);
    float GetDrag() const { return m_Drag; }
    void SetAngularDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetUseGravity(bool useGravity);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetConstraints(int constraints);
    int GetConstraints() const { return m_Constraints; }
    void SetCollisionDetectionMode(int mode);
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetDetectCollisions(bool detect);
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    void SetInterpolation(int mode);
    int GetInterpolation() const { return m_Interpolate; }

    void SetVelocity(const Vector3f& velocity);
    Vector3f GetVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetPosition(const Vector3f& position);
    Vector3f GetPosition() const;
    void SetRotation(const Quaternionf& rotation);
    Quaternionf GetRotation() const;
    void MoveRotation(const Quaternionf& rotation);
    void SetKinematicTargetPosition(const Vector3f& position);
    void SetKinematicTargetRotation(const Quaternionf& rotation);
    // Engine force modes 0 to 5.
    void AddForce(const Vector3f& force, int mode);
    bool IsSleeping() const;

    void UpdateMassDistribution();
    void ApplyConstraints();
    void UpdateInterpolation();
    void OnTransformChanged(int flags);
    void OnAnimatorMoveBuiltin(RootMotionRecord& record);

    Physics3D::RigidActor* GetActor() const { return m_Actor; }
    bool IsInScene() const { return m_IsInScene; }
    bool HasKinematicTargetPending() const { return (m_KinematicTargetFlags & 1) != 0; }
    InterpolationRecord* GetInterpolationRecord() const { return m_Interpolation; }
    int GetDepthListIndex() const { return m_DepthList; }
    void SetDepthListIndex(int index) { m_DepthList = index; }

    // Engine force mode to kit mode and the vector's mass factor.
    static int ConvertForceMode(int mode, bool& timesMass);
    static bool IsUnitQuaternion(const Quaternionf& q);

private:
    // Moves the actor to the pose at once (no interpolation from the old one).
    void TeleportTo(const Physics3D::Pose& pose);
    void UpdateDepthNode();
    void BroadcastForceRecreateCollider();
    Transform* GetTransformPtr() const;

    float m_Mass;
    float m_Drag;
    float m_AngularDrag;
    bool m_UseGravity;
    bool m_IsKinematic;
    uint8_t m_Interpolate;
    int m_Constraints;
    int m_CollisionDetection;

    Physics3D::RigidActor* m_Actor = nullptr;
    bool m_IsInScene = false;
    bool m_AutoMassDistribution = true;
    int m_AppliedCollisionDetection = 0;
    bool m_DetectCollisions = true;
    bool m_AppliedDetectCollisions = true;
    uint32_t m_KinematicTargetFlags = 0;
    InterpolationRecord* m_Interpolation = nullptr;
    // The manager's depth list holding this body, -1 for none.
    int m_DepthList = -1;
};

template <class TransferFunction> void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass", kStoredMetaFlags);
    transfer.Transfer(m_Drag, "m_Drag", kStoredMetaFlags);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", kStoredMetaFlags);
    transfer.Transfer(m_UseGravity, "m_UseGravity", kStoredMetaFlags);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Align();
    if (transfer.IsOldVersion(1))
    {
        bool freezeRotation = false;
        transfer.Transfer(freezeRotation, "m_FreezeRotation");
        m_Constraints = freezeRotation ? kFreezeRotation : 0;
    }
    else
        transfer.Transfer(m_Constraints, "m_Constraints", kConstraintsMetaFlags);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}
