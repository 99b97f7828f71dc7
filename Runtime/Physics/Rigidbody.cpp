#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/InterpolationRecord.h"
#include "Runtime/Physics/KitConversion.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Rigidbody, nullptr, &Rigidbody::InitializeClass, nullptr)

namespace
{
void HandleTransformChanged(Object* receiver, int, MessageData* data)
{
    static_cast<Rigidbody*>(receiver)->OnTransformChanged(data->GetInt());
}

void HandleRootMotion(Object* receiver, int, MessageData* data)
{
    if (data->GetPointer() != nullptr)
        static_cast<Rigidbody*>(receiver)->OnAnimatorMoveBuiltin(*static_cast<RootMotionRecord*>(data->GetPointer()));
}

bool IsKinematicActor(const Physics3D::RigidActor& actor)
{
    return (actor.GetRigidBodyFlags() & Physics3D::kRigidBodyKinematic) != 0;
}

Vector3f Scaled(const Vector3f& v, float s)
{
    return Vector3f(v.x * s, v.y * s, v.z * s);
}
} // namespace

Rigidbody::Rigidbody(MemoryLabel label)
    : Orvex::Component(label), m_Mass(1.0f), m_Drag(0.0f), m_AngularDrag(0.05f), m_UseGravity(true),
      m_IsKinematic(false), m_Interpolate(0), m_Constraints(0), m_CollisionDetection(0)
{
}

Rigidbody::~Rigidbody()
{
    ReleaseActor(false);
}

void Rigidbody::InitializeClass()
{
    RegisterMessageHandler(ClassID(Rigidbody), kTransformChanged, &HandleTransformChanged, kMessageParamInt);
    RegisterMessageHandler(ClassID(Rigidbody), kAnimatorMoveBuiltin, &HandleRootMotion, kMessageParamAnimatorMove);
}

int Rigidbody::ConvertForceMode(int mode, bool& timesMass)
{
    static const int kTable[5] = {1, 2, 0, 0, 3};
    const int value = mode >= 1 && mode <= 5 ? kTable[mode - 1] : 0;
    timesMass = value == 2 || value == 3;
    return value == 0 || value == 3 ? Physics3D::kForce : Physics3D::kImpulse;
}

bool Rigidbody::IsUnitQuaternion(const Quaternionf& q)
{
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w))
        return false;
    return std::fabs(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w) - 1.0f) < 0.01f;
}

Transform* Rigidbody::GetTransformPtr() const
{
    return GetGameObjectPtr() != nullptr ? GetGameObject().GetTransformPtr() : nullptr;
}

void Rigidbody::Create(bool inScene)
{
    if (m_Actor != nullptr && m_IsInScene == inScene)
        return;
    Physics3D::Physics* physics = GetPhysicsSDK();
    Physics3D::Scene* scene = GetDynamicsScene();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (physics == nullptr || scene == nullptr)
        return;
    Physics3D::RigidActor* actor = physics->CreateRigidDynamic(Physics3D::Pose{});
    if (actor == nullptr)
        return;
    const int iterations = manager != nullptr ? manager->GetSolverIterationCount() : 6;
    actor->SetSolverIterationCounts(uint32_t(iterations), 1);
    actor->SetSleepThreshold(manager != nullptr ? manager->GetSleepThreshold() : 0.005f);
    actor->userData = this;
    if (m_Actor != nullptr)
    {
        // A rebuild moves the body into or out of the scene with its motion and settings.
        Physics3D::RigidActor* old = m_Actor;
        const Vector3f velocity = FromKit(old->GetLinearVelocity());
        const Vector3f angular = FromKit(old->GetAngularVelocity());
        const Physics3D::Pose pose = old->GetGlobalPose();
        uint32_t positionIterations = 0, velocityIterations = 0;
        old->GetSolverIterationCounts(positionIterations, velocityIterations);
        const float sleep = old->GetSleepThreshold();
        ReleaseActor(true);
        m_IsInScene = inScene;
        m_Actor = actor;
        actor->SetGlobalPose(pose, false);
        SetVelocity(velocity);
        SetAngularVelocity(angular);
        actor->SetSolverIterationCounts(positionIterations, 1);
        actor->SetSleepThreshold(sleep);
        const bool kinematic = m_IsKinematic;
        m_IsKinematic = !kinematic;
        SetIsKinematic(kinematic);
        SetMass(m_Mass);
        actor->SetLinearDamping(m_Drag);
        actor->SetAngularDamping(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        m_AppliedCollisionDetection = -1;
        SetCollisionDetectionMode(m_CollisionDetection);
        m_AppliedDetectCollisions = !m_DetectCollisions;
        SetDetectCollisions(m_DetectCollisions);
        const int constraints = m_Constraints;
        m_Constraints = ~constraints;
        SetConstraints(constraints);
    }
    else
    {
        m_IsInScene = inScene;
        m_Actor = actor;
        actor->SetMassSpaceInertiaTensor(Physics3D::Vec3{1, 1, 1});
        actor->SetMass(m_Mass);
        actor->SetLinearDamping(m_Drag);
        actor->SetAngularDamping(m_AngularDrag);
        actor->SetActorFlag(Physics3D::kActorDisableGravity, !m_UseGravity);
        actor->SetRigidBodyFlag(Physics3D::kRigidBodyKinematic, m_IsKinematic);
    }
    if (inScene)
    {
        scene->AddActor(*actor);
        SupportedMessagesDidChange(GetGameObjectPtr() != nullptr ? GetGameObject().GetSupportedMessages() : 0u);
    }
    UpdateInterpolation();
}

void Rigidbody::ReleaseActor(bool reattachColliders)
{
    std::vector<Collider*> colliders;
    if (m_Actor != nullptr)
    {
        Physics3D::Shape* shapes[64];
        uint32_t start = 0;
        for (;;)
        {
            const uint32_t count = m_Actor->GetShapes(shapes, 64, start);
            for (uint32_t i = 0; i < count; ++i)
                if (shapes[i]->userData != nullptr)
                    colliders.push_back(static_cast<Collider*>(shapes[i]->userData));
            if (count < 64)
                break;
            start += count;
        }
        for (Collider* collider : colliders)
            collider->Cleanup();
        if (m_IsInScene && m_Actor->GetScene() != nullptr)
            m_Actor->GetScene()->RemoveActor(*m_Actor, true);
        m_Actor->Release();
        m_Actor = nullptr;
        if (reattachColliders)
            for (Collider* collider : colliders)
                collider->RecreateWithBody(this);
        if (m_Interpolation != nullptr)
        {
            if (PhysicsManager* manager = GetPhysicsManagerPtr())
                manager->RemoveInterpolation(*m_Interpolation);
            delete m_Interpolation;
            m_Interpolation = nullptr;
        }
        m_AppliedCollisionDetection = m_CollisionDetection;
        m_AppliedDetectCollisions = m_DetectCollisions;
    }
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->RemoveBody(*this);
    m_DepthList = -1;
}

void Rigidbody::CleanupBeforeDelete()
{
    ReleaseActor(false);
    Orvex::Component::CleanupBeforeDelete();
}

void Rigidbody::CheckConsistency()
{
    Orvex::Component::CheckConsistency();
    m_Mass = std::max(m_Mass, 1e-7f);
}

void Rigidbody::AfterLoad(AfterLoadMode mode)
{
    Orvex::Component::AfterLoad(mode);
    const bool active = GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy();
    Create(active);
    if ((int(mode) & 1) == 0 && m_Actor != nullptr)
    {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        m_Actor->SetLinearDamping(m_Drag);
        m_Actor->SetAngularDamping(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        SetCollisionDetectionMode(m_CollisionDetection);
        SetDetectCollisions(m_DetectCollisions);
        const int constraints = m_Constraints;
        m_Constraints = ~constraints;
        SetConstraints(constraints);
    }
    UpdateInterpolation();
    Transform* transform = GetTransformPtr();
    if (active && m_Actor != nullptr && transform != nullptr)
    {
        Vector3f position;
        Quaternionf rotation;
        transform->GetPositionAndRotation(position, rotation);
        const Physics3D::Pose pose = ToKitPose(position, rotation);
        if (m_IsKinematic && m_IsInScene)
        {
            m_Actor->SetKinematicTarget(pose);
            m_KinematicTargetFlags |= 1;
        }
        m_Actor->SetGlobalPose(pose, true);
    }
    if (!m_IsKinematic)
        m_KinematicTargetFlags &= ~1u;
    if ((int(mode) & 8) != 0)
        BroadcastForceRecreateCollider();
    UpdateDepthNode();
}

void Rigidbody::UpdateDepthNode()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr)
        return;
    manager->RemoveBody(*this);
    Transform* transform = GetTransformPtr();
    if (m_IsInScene && transform != nullptr)
        manager->AddBodyByDepth(transform->GetDepth(), *this);
}

void Rigidbody::Deactivate(Orvex::DeactivateOperation operation)
{
    Orvex::Component::Deactivate(operation);
    if (operation != Orvex::kWillDestroyGameObjectDeactivate)
        Create(false);
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
    {
        manager->RemoveBody(*this);
        manager->RemoveTriggerPairsOfBody(*this);
    }
}

void Rigidbody::Reset()
{
    Orvex::Component::Reset();
    if (m_Actor != nullptr)
    {
        SetMass(1.0f);
        m_AngularDrag = 0.05f;
        m_Actor->SetAngularDamping(0.05f);
        m_Drag = 0.0f;
        m_Actor->SetLinearDamping(0.0f);
        SetConstraints(0);
        SetIsKinematic(false);
        SetUseGravity(true);
        SetCollisionDetectionMode(0);
    }
    else
    {
        m_Mass = 1.0f;
        m_AngularDrag = 0.05f;
        m_Drag = 0.0f;
        m_Constraints = 0;
        m_IsKinematic = false;
        m_UseGravity = true;
        m_CollisionDetection = 0;
        m_AppliedCollisionDetection = 0;
        m_DetectCollisions = m_AppliedDetectCollisions = true;
    }
    m_Interpolate = 0;
}

void Rigidbody::BroadcastForceRecreateCollider()
{
    if (Transform* transform = GetTransformPtr())
    {
        MessageData data;
        transform->BroadcastMessage(kForceRecreateCollider, data);
    }
}

void Rigidbody::SetMass(float mass)
{
    m_Mass = std::clamp(mass, 1e-7f, 1e9f);
    if (!(mass == mass))
        m_Mass = 1e-7f;
    UpdateMassDistribution();
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetAngularDamping(drag);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    if (m_Actor != nullptr)
    {
        if (useGravity && m_Actor->GetScene() != nullptr && !IsKinematicActor(*m_Actor))
            m_Actor->WakeUp();
        m_Actor->SetActorFlag(Physics3D::kActorDisableGravity, !useGravity);
    }
    m_UseGravity = useGravity;
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Actor == nullptr || IsKinematicActor(*m_Actor) == kinematic)
        return;
    if (kinematic)
    {
        m_Actor->SetRigidBodyFlag(Physics3D::kRigidBodyKinematic, true);
        if (m_IsInScene)
            BroadcastForceRecreateCollider();
    }
    else
    {
        if (m_IsInScene)
            BroadcastForceRecreateCollider();
        m_Actor->SetRigidBodyFlag(Physics3D::kRigidBodyKinematic, false);
    }
    UpdateInterpolation();
    UpdateMassDistribution();
    m_IsKinematic = IsKinematicActor(*m_Actor);
    m_KinematicTargetFlags &= ~1u;
    if (!m_IsKinematic && m_Actor->GetScene() != nullptr)
        m_Actor->WakeUp();
}

void Rigidbody::SetConstraints(int constraints)
{
    if (constraints == m_Constraints)
        return;
    if (m_Actor != nullptr && (m_Constraints & ~constraints) != 0 && m_Actor->GetScene() != nullptr &&
        !IsKinematicActor(*m_Actor))
        m_Actor->WakeUp();
    m_Constraints = constraints;
    UpdateMassDistribution();
}

namespace
{
void RecreateAttachedColliders(Physics3D::RigidActor* actor)
{
    if (actor == nullptr)
        return;
    std::vector<Collider*> colliders;
    Physics3D::Shape* shapes[64];
    const uint32_t count = actor->GetShapes(shapes, 64);
    for (uint32_t i = 0; i < count; ++i)
        if (shapes[i]->userData != nullptr)
            colliders.push_back(static_cast<Collider*>(shapes[i]->userData));
    for (Collider* collider : colliders)
        collider->RecreateShape();
}
} // namespace

void Rigidbody::SetCollisionDetectionMode(int mode)
{
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = m_AppliedCollisionDetection = mode;
    RecreateAttachedColliders(m_Actor);
}

void Rigidbody::SetDetectCollisions(bool detect)
{
    if (detect == m_AppliedDetectCollisions)
        return;
    m_DetectCollisions = m_AppliedDetectCollisions = detect;
    RecreateAttachedColliders(m_Actor);
}

void Rigidbody::SetInterpolation(int mode)
{
    m_Interpolate = uint8_t(mode);
    UpdateInterpolation();
}

namespace
{
// The freeze bits of one kind come as X, Y, Z in consecutive bits from `xBit`.
Vector3f WithFrozenAxesZeroed(Vector3f value, uint32_t constraints, uint32_t xBit)
{
    if (constraints & xBit)
        value.x = 0;
    if (constraints & (xBit << 1))
        value.y = 0;
    if (constraints & (xBit << 2))
        value.z = 0;
    return value;
}
} // namespace

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor == nullptr)
        return;
    const Vector3f v = WithFrozenAxesZeroed(velocity, m_Constraints, kFreezePositionX);
    m_Actor->SetLinearVelocity(ToKit(v), true);
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetLinearVelocity()) : Vector3f(0, 0, 0);
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor == nullptr)
        return;
    const Vector3f w = WithFrozenAxesZeroed(velocity, m_Constraints, kFreezeRotationX);
    m_Actor->SetAngularVelocity(ToKit(w), true);
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetAngularVelocity()) : Vector3f(0, 0, 0);
}

Vector3f Rigidbody::GetPosition() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetGlobalPose().p) : Vector3f(0, 0, 0);
}

Quaternionf Rigidbody::GetRotation() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->GetGlobalPose().q) : Quaternionf();
}

bool Rigidbody::IsSleeping() const
{
    return m_Actor != nullptr && m_Actor->IsSleeping();
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    Physics3D::Pose pose = m_Actor->GetGlobalPose();
    pose.p = ToKit(position);
    if (IsKinematicActor(*m_Actor))
        SetKinematicTargetPosition(position);
    TeleportTo(pose);
}

void Rigidbody::TeleportTo(const Physics3D::Pose& pose)
{
    if (IsKinematicActor(*m_Actor))
        m_KinematicTargetFlags &= ~1u;
    else if (m_Interpolation != nullptr)
        m_Interpolation->skip = true;
    m_Actor->SetGlobalPose(pose, true);
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (!IsUnitQuaternion(rotation))
    {
        DebugLogMessage("Rotation quaternions must be unit length.", 0, "", 0, kLogModeError, this);
        return;
    }
    if (m_Actor == nullptr)
        return;
    Physics3D::Pose pose = m_Actor->GetGlobalPose();
    pose.q = ToKit(rotation);
    if (IsKinematicActor(*m_Actor))
        SetKinematicTargetRotation(rotation);
    TeleportTo(pose);
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (!IsUnitQuaternion(rotation))
    {
        DebugLogMessage("Rotation quaternions must be unit length.", 0, "", 0, kLogModeError, this);
        return;
    }
    if (m_Actor == nullptr)
        return;
    if (IsKinematicActor(*m_Actor))
    {
        SetKinematicTargetRotation(rotation);
        m_KinematicTargetFlags &= ~1u;
        return;
    }
    Physics3D::Pose pose = m_Actor->GetGlobalPose();
    pose.q = ToKit(rotation);
    m_Actor->SetGlobalPose(pose, true);
}

void Rigidbody::SetKinematicTargetPosition(const Vector3f& position)
{
    if (!m_IsInScene || m_Actor == nullptr)
        return;
    Physics3D::Pose target;
    if (!m_Actor->GetKinematicTarget(target))
        target = m_Actor->GetGlobalPose();
    target.p = ToKit(position);
    m_Actor->SetKinematicTarget(target);
}

void Rigidbody::SetKinematicTargetRotation(const Quaternionf& rotation)
{
    if (!m_IsInScene || m_Actor == nullptr)
        return;
    Physics3D::Pose target;
    if (!m_Actor->GetKinematicTarget(target))
        target = m_Actor->GetGlobalPose();
    target.q = ToKit(rotation);
    m_Actor->SetKinematicTarget(target);
}

void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    if (!m_IsInScene || m_Actor == nullptr || (force.x == 0 && force.y == 0 && force.z == 0) ||
        IsKinematicActor(*m_Actor))
        return;
    bool timesMass = false;
    const int kitMode = ConvertForceMode(mode, timesMass);
    m_Actor->AddForce(ToKit(timesMass ? Scaled(force, m_Mass) : force), Physics3D::ForceMode(kitMode), true);
}

void Rigidbody::UpdateMassDistribution()
{
    if (m_Actor == nullptr)
        return;
    if (IsKinematicActor(*m_Actor))
    {
        m_Actor->SetMass(m_Mass);
        return;
    }
    Physics3D::Shape* shapes[64];
    const uint32_t count = m_Actor->GetShapes(shapes, 64);
    bool solid = false;
    for (uint32_t i = 0; i < count; ++i)
        solid = solid || (shapes[i]->GetFlags() & Physics3D::kShapeTrigger) == 0;
    if (solid)
        m_Actor->SetMassAndUpdateInertia(m_Mass, false);
    else
    {
        m_Actor->SetMass(m_Mass);
        Physics3D::Pose centre = m_Actor->GetCMassLocalPose();
        centre.p = Physics3D::Vec3{};
        m_Actor->SetCMassLocalPose(centre);
        m_Actor->SetMassSpaceInertiaTensor(Physics3D::Vec3{1, 1, 1});
    }
    if (m_Constraints != 0)
        ApplyConstraints();
}

void Rigidbody::ApplyConstraints()
{
    Transform* transform = GetTransformPtr();
    if (m_Actor == nullptr || transform == nullptr)
        return;
    const bool kinematic = IsKinematicActor(*m_Actor);
    Vector3f transformPosition;
    Quaternionf transformRotation;
    transform->GetPositionAndRotation(transformPosition, transformRotation);
    const Physics3D::Pose pose = m_Actor->GetGlobalPose();
    const Physics3D::Pose centreLocal = m_Actor->GetCMassLocalPose();
    const Vector3f v = WithFrozenAxesZeroed(FromKit(m_Actor->GetLinearVelocity()), m_Constraints, kFreezePositionX);
    if (!kinematic)
        m_Actor->SetLinearVelocity(ToKit(v), false);
    if (m_Constraints & kFreezeRotation)
    {
        const Physics3D::Quat frame = Physics3D::Multiply(pose, centreLocal).q;
        const Physics3D::Quat inverse{-frame.x, -frame.y, -frame.z, frame.w};
        Physics3D::Vec3 w = Physics3D::Rotate(inverse, m_Actor->GetAngularVelocity());
        Physics3D::Vec3 inertia = m_Actor->GetMassSpaceInertiaTensor();
        if (m_Constraints & kFreezeRotationX)
            w.x = inertia.x = 0;
        if (m_Constraints & kFreezeRotationY)
            w.y = inertia.y = 0;
        if (m_Constraints & kFreezeRotationZ)
            w.z = inertia.z = 0;
        m_Actor->SetMassSpaceInertiaTensor(inertia);
        if (!kinematic)
            m_Actor->SetAngularVelocity(Physics3D::Rotate(frame, w), true);
    }
    if (m_Constraints & (kFreezePositionX | kFreezePositionY | kFreezePositionZ))
    {
        const Physics3D::Vec3 actorCentre = Physics3D::Transform(pose, centreLocal.p);
        const Physics3D::Vec3 transformCentre =
            Physics3D::Transform(ToKitPose(transformPosition, transformRotation), centreLocal.p);
        Physics3D::Vec3 centre = actorCentre;
        if (m_Constraints & kFreezePositionX)
            centre.x = transformCentre.x;
        if (m_Constraints & kFreezePositionY)
            centre.y = transformCentre.y;
        if (m_Constraints & kFreezePositionZ)
            centre.z = transformCentre.z;
        Physics3D::Pose rebuilt = pose;
        const Physics3D::Vec3 offset = Physics3D::Rotate(pose.q, centreLocal.p);
        rebuilt.p = Physics3D::Vec3{centre.x - offset.x, centre.y - offset.y, centre.z - offset.z};
        m_Actor->SetGlobalPose(rebuilt, false);
    }
}

void Rigidbody::UpdateInterpolation()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_Interpolate == 0 || !m_IsInScene)
    {
        if (m_Interpolation != nullptr)
        {
            if (manager != nullptr)
                manager->RemoveInterpolation(*m_Interpolation);
            delete m_Interpolation;
            m_Interpolation = nullptr;
        }
        return;
    }
    if (m_Interpolation != nullptr || manager == nullptr)
        return;
    m_Interpolation = new InterpolationRecord();
    m_Interpolation->body = this;
    m_Interpolation->skip = true;
    manager->AddInterpolation(*m_Interpolation);
}

void Rigidbody::OnTransformChanged(int flags)
{
    if (m_Actor == nullptr)
        return;
    const bool kinematic = IsKinematicActor(*m_Actor);
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (!kinematic && !m_Actor->IsSleeping() && manager != nullptr && !manager->GetTransformMessagesEnabled())
        return;
    Transform* transform = GetTransformPtr();
    if (transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    Physics3D::Pose pose;
    if (((flags & 3) == 3) || (flags & 8) != 0)
        pose = ToKitPose(position, rotation);
    else if ((flags & 2) != 0)
    {
        pose = m_Actor->GetGlobalPose();
        pose.q = ToKit(rotation);
    }
    else if ((flags & 1) != 0)
    {
        pose = m_Actor->GetGlobalPose();
        pose.p = ToKit(position);
    }
    else
        return;
    if (kinematic)
    {
        if ((flags & 0x10) == 0)
            m_Actor->SetGlobalPose(pose, true);
        if (m_IsInScene)
            m_Actor->SetKinematicTarget(pose);
        m_KinematicTargetFlags |= 1;
    }
    else
    {
        m_Actor->SetGlobalPose(pose, true);
        if (m_Interpolation != nullptr)
            m_Interpolation->skip = true;
    }
}

void Rigidbody::OnAnimatorMoveBuiltin(RootMotionRecord& record)
{
    if (m_Actor == nullptr || record.handled)
        return;
    if (IsKinematicActor(*m_Actor))
    {
        SetPosition(FromKit(m_Actor->GetGlobalPose().p) + record.deltaPosition);
        SetRotation(record.rotation);
    }
    else
    {
        const Physics3D::Pose pose = m_Actor->GetGlobalPose();
        const Physics3D::Quat inverse{-pose.q.x, -pose.q.y, -pose.q.z, pose.q.w};
        const float k = GetTimeManager().GetInvDeltaTime();
        const float w = record.gravityWeight;
        const Physics3D::Vec3 m = Physics3D::Rotate(inverse, ToKit(Scaled(record.deltaPosition, k)));
        const Physics3D::Vec3 c = Physics3D::Rotate(inverse, m_Actor->GetLinearVelocity());
        const Physics3D::Vec3 local{m.x, w * c.y + (1.0f - w) * m.y, m.z};
        const Vector3f velocity = FromKit(Physics3D::Rotate(pose.q, local));
        if ((m_Actor->GetActorFlags() & Physics3D::kActorDisableGravity) == 0)
        {
            // The gravity share the animation takes over is a force on the body's mass, as
            // in the 2D physics.
            PhysicsManager* manager = GetPhysicsManagerPtr();
            const Vector3f gravity = manager != nullptr ? manager->GetGravity() : Vector3f(0, -9.81f, 0);
            AddForce(Scaled(gravity, -(1.0f - w) * m_Mass), 0);
        }
        SetVelocity(velocity);
        MoveRotation(record.rotation);
    }
    record.handled = 1;
}

void Rigidbody::SupportedMessagesDidChange(uint32_t mask)
{
    if (m_Actor == nullptr)
        return;
    if ((mask & 0x200) != 0)
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->PromoteTriggerPairsOfBody(*this);
    Physics3D::Shape* shapes[8];
    uint32_t start = 0;
    for (;;)
    {
        const uint32_t count = m_Actor->GetShapes(shapes, 8, start);
        for (uint32_t i = 0; i < count; ++i)
        {
            Physics3D::FilterData data = shapes[i]->GetSimulationFilterData();
            data.word0 = (data.word0 & 0xFF) | Collider::NotificationBits(mask);
            shapes[i]->SetSimulationFilterData(data);
        }
        if (count < 8)
            break;
        start += count;
    }
}
