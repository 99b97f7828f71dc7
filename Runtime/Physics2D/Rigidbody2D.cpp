#include "Runtime/Physics2D/Rigidbody2D.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include <box2d/box2d.h>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

float ClampFinite(float value, float low, float high)
{
    if (!(value >= low))
        return low;
    return std::min(value, high);
}

float BodyAngleOf(const Quaternionf& q)
{
    return 2.0f * std::atan2(q.z, q.w);
}

b2World* CurrentWorld()
{
    Physics2DWorld* world = GetPhysics2DWorld();
    return world != nullptr ? world->GetWorld() : nullptr;
}

void HandleTransformChanged(Object* receiver, int, MessageData* data)
{
    static_cast<Rigidbody2D*>(receiver)->OnTransformChanged(data->GetInt());
}

void HandleAnimatorMove(Object* receiver, int, MessageData* data)
{
    if (data->GetPointer() != nullptr)
        static_cast<Rigidbody2D*>(receiver)->OnAnimatorMoveBuiltin(*static_cast<AnimatorMoveRecord*>(data->GetPointer()));
}

void CollectColliders(Orvex::GameObject& go, std::vector<Collider2D*>& out, bool activeOnly)
{
    if (activeOnly && !go.IsActiveInHierarchy())
        return;
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        Orvex::Component* component = go.GetComponentPtrAtIndex(i);
        if (component != nullptr && component->IsDerivedFrom(ClassID(Collider2D)))
            out.push_back(static_cast<Collider2D*>(component));
    }
    Transform* transform = go.GetTransformPtr();
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChildPtr(i);
        if (child != nullptr && child->GetGameObjectPtr() != nullptr)
            CollectColliders(*child->GetGameObjectPtr(), out, activeOnly);
    }
}
} // namespace

Rigidbody2D::Rigidbody2D(MemoryLabel label)
    : Orvex::Component(label), m_Mass(1.0f), m_LinearDrag(0.0f), m_AngularDrag(0.05f), m_GravityScale(1.0f),
      m_IsKinematic(false), m_Interpolate(kInterpolateNone), m_SleepingMode(kSleepStartAwake),
      m_CollisionDetection(0), m_Constraints(0), m_CentreOfMassOverridden(false), m_InertiaOverridden(false),
      m_Inertia(1.0f), m_Body(nullptr), m_ConstraintJointX(nullptr), m_ConstraintJointY(nullptr),
      m_PendingAngularVelocity(0.0f)
{
    m_DepthNode.body = this;
    m_Interpolation.node.body = this;
}

Rigidbody2D::~Rigidbody2D()
{
    // Normally left already (CleanupBeforeDelete); only an object freed without its cleanup
    // still holds a place in the manager's lists here.
    if (m_DepthNode.IsLinked() || m_Interpolation.node.IsLinked())
        if (Physics2DManager* manager = GetPhysics2DManagerPtr())
            manager->RemoveBody(*this);
    m_DepthNode.Unlink();
    m_Interpolation.node.Unlink();
}

void Rigidbody2D::CleanupBeforeDelete()
{
    // On the main thread: a batched delete runs the destructor on its worker, where the
    // manager's body lists must not be edited.
    if (Physics2DManager* manager = GetPhysics2DManagerPtr())
        manager->RemoveBody(*this);
    Super::CleanupBeforeDelete();
}

void Rigidbody2D::SupportedMessagesDidChange(uint32_t mask)
{
    Super::SupportedMessagesDidChange(mask);
    Physics2DReceiversChanged();
}

void Rigidbody2D::InitializeClass()
{
    RegisterMessageHandler(ClassID(Rigidbody2D), kTransformChanged, &HandleTransformChanged, kMessageParamInt);
    RegisterMessageHandler(ClassID(Rigidbody2D), kAnimatorMoveBuiltin, &HandleAnimatorMove, kMessageParamAnimatorMove);
}

void Rigidbody2D::Reset()
{
    Super::Reset();
    m_Mass = 1.0f;
    m_LinearDrag = 0.0f;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1.0f;
    m_IsKinematic = false;
    m_Interpolate = kInterpolateNone;
    m_SleepingMode = kSleepStartAwake;
    m_CollisionDetection = 0;
    m_Constraints = 0;
}

void Rigidbody2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Mass = ClampFinite(m_Mass, 1e-4f, 1e6f);
    m_LinearDrag = ClampFinite(m_LinearDrag, 0.0f, 1e6f);
    m_AngularDrag = ClampFinite(m_AngularDrag, 0.0f, 1e6f);
    m_GravityScale = ClampFinite(m_GravityScale, -1e6f, 1e6f);
    if (m_Interpolate >= 3)
        m_Interpolate = kInterpolateNone;
    if (m_SleepingMode >= 3)
        m_SleepingMode = kSleepStartAwake;
    if (m_CollisionDetection >= 2)
        m_CollisionDetection = 0;
}

Rigidbody2D* Rigidbody2D::FindRigidbody(Orvex::GameObject* gameObject, const Rigidbody2D* excluded)
{
    for (Orvex::GameObject* go = gameObject; go != nullptr;)
    {
        Orvex::Component* found = go->GetComponentByExactClassID(ClassID(Rigidbody2D));
        if (found != nullptr && found != excluded && go->IsActiveInHierarchy())
            return static_cast<Rigidbody2D*>(found);
        Transform* transform = go->GetTransformPtr();
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        go = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
    }
    return nullptr;
}

void Rigidbody2D::CreateBody()
{
    b2World* world = CurrentWorld();
    if (world == nullptr || world->IsLocked())
        return;
    b2BodyDef def;
    def.type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.bullet = m_CollisionDetection == 1;
    def.linearDamping = m_LinearDrag;
    def.angularDamping = m_AngularDrag;
    def.gravityScale = m_GravityScale;
    def.fixedRotation = (m_Constraints & kFreezeRotation) != 0;
    def.allowSleep = m_SleepingMode != kSleepNever;
    def.awake = m_SleepingMode != kSleepStartAsleep;
    def.enabled = true;
    Orvex::GameObject& go = GetGameObject();
    Transform* transform = go.GetTransformPtr();
    Vector3f position;
    Quaternionf rotation;
    if (transform != nullptr && go.IsActiveInHierarchy())
    {
        transform->GetPositionAndRotation(position, rotation);
        def.position.Set(position.x, position.y);
        def.angle = BodyAngleOf(rotation);
    }
    m_Body = world->CreateBody(&def);
    UpdateMassData();
    m_Interpolation.historyValid = false;
    UpdateConstraints(false);
    if (Physics2DManager* manager = GetPhysics2DManagerPtr())
        manager->AddBody(*this);
    if (transform != nullptr && go.IsActiveInHierarchy())
    {
        m_Interpolation.lastWrittenPose.position = position;
        m_Interpolation.lastWrittenPose.rotation = rotation;
        m_Interpolation.currentPose = m_Interpolation.lastWrittenPose;
    }
}

void Rigidbody2D::RecreateCollidersOnBody()
{
    std::vector<Collider2D*> colliders;
    CollectColliders(GetGameObject(), colliders, true);
    for (Collider2D* collider : colliders)
    {
        if (collider->GetEnabled())
            collider->Recreate(false, nullptr);
    }
}

void Rigidbody2D::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    Orvex::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy())
        return;
    if (m_Body == nullptr)
        CreateBody();
    if (m_Body == nullptr)
        return;
    const int bits = int(mode);
    if ((bits & 0x01) == 0 && (bits & 0x04) == 0)
    {
        SetMass(m_Mass);
        SetDrag(m_LinearDrag);
        SetAngularDrag(m_AngularDrag);
        SetGravityScale(m_GravityScale);
        SetIsKinematic(m_IsKinematic);
        m_Interpolation.historyValid = false;
        m_Body->SetBullet(m_CollisionDetection == 1);
        SetSleepMode(m_SleepingMode);
        UpdateConstraints(false);
    }
    if ((bits & 0x04) != 0)
        RecreateCollidersOnBody();
}

void Rigidbody2D::Deactivate(Orvex::DeactivateOperation operation)
{
    Super::Deactivate(operation);
    if (m_Body == nullptr)
        return;
    std::vector<Collider2D*> owners;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        Collider2D* collider = Collider2D::FromFixture(*fixture);
        if (collider != nullptr && std::find(owners.begin(), owners.end(), collider) == owners.end())
            owners.push_back(collider);
    }
    const bool active = GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy() &&
                        operation == Orvex::kNormalDeactivate;
    // The pairs of the colliders leaving the body end with the body's own, in one walk of
    // the pair table; the colliders' rebuilds below then find none of theirs left.
    Physics2DWorld* world = GetPhysics2DWorld();
    if (world != nullptr)
        world->GetListener().RemoveRigidbodyContacts(this, owners);
    for (Collider2D* collider : owners)
    {
        if (active)
            collider->Recreate(false, this);
        else
            collider->DestroyFixtures(false);
    }
    UpdateConstraints(true);
    // Fixtures of colliders that could not be moved go with the body.
    if (world != nullptr && world->GetWorld() != nullptr)
    {
        while (b2Fixture* fixture = m_Body->GetFixtureList())
            world->DestroyFixture(*fixture);
        world->GetWorld()->DestroyBody(m_Body);
    }
    m_Body = nullptr;
    if (Physics2DManager* manager = GetPhysics2DManagerPtr())
        manager->RemoveBody(*this);
}

void Rigidbody2D::UpdateMassData()
{
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    b2World* world = CurrentWorld();
    if (world == nullptr || world->IsLocked())
        return;
    float massSum = 0.0f;
    b2Vec2 weighted(0.0f, 0.0f);
    float inertiaAboutOrigin = 0.0f;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        Collider2D* collider = Collider2D::FromFixture(*fixture);
        if (fixture->IsSensor() || (collider != nullptr && collider->GetIsTrigger()))
            continue;
        b2MassData data;
        // Every solid shape counts at unit density.
        fixture->GetShape()->ComputeMass(&data, 1.0f);
        massSum += data.mass;
        weighted += data.mass * data.center;
        inertiaAboutOrigin += data.I;
    }
    b2Vec2 centre(0.0f, 0.0f);
    if (massSum > 0.0f)
        centre = (1.0f / massSum) * weighted;
    if (m_CentreOfMassOverridden)
        centre.Set(m_CentreOfMass.x, m_CentreOfMass.y);
    float inertiaAboutCentre;
    if ((m_Constraints & kFreezeRotation) != 0)
        inertiaAboutCentre = 0.0f;
    else if (m_InertiaOverridden)
        inertiaAboutCentre = m_Inertia;
    else
    {
        const b2Vec2 fixtureCentre = massSum > 0.0f ? (1.0f / massSum) * weighted : b2Vec2(0.0f, 0.0f);
        const float aboutCentre = inertiaAboutOrigin - massSum * b2Dot(fixtureCentre, fixtureCentre);
        inertiaAboutCentre = aboutCentre > 0.0f && massSum > 0.0f ? aboutCentre * (m_Mass / massSum) : 1.0f;
    }
    if (!centre.IsValid())
        centre.SetZero();
    b2MassData data;
    data.mass = m_Mass;
    data.center = centre;
    // Box2D takes the inertia about the body origin and asserts it stays positive about the
    // centre; where that subtraction cannot stay positive in floats the body does not turn.
    const float centreTerm = m_Mass * b2Dot(centre, centre);
    data.I = inertiaAboutCentre > 0.0f ? inertiaAboutCentre + centreTerm : 0.0f;
    if (!(data.I - centreTerm > 0.0f) || !std::isfinite(data.I))
        data.I = 0.0f;
    m_Body->SetMassData(&data);
}

float Rigidbody2D::GetRotation() const
{
    if (m_Body != nullptr)
        return m_Body->GetAngle() * kRadiansToDegrees;
    const Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObject().GetTransformPtr() : nullptr;
    return transform != nullptr ? BodyAngleOf(transform->GetRotation()) * kRadiansToDegrees : 0.0f;
}

void Rigidbody2D::SetRotation(float degrees)
{
    if (m_Body == nullptr)
        return;
    const float angle = ClampFinite(degrees, -1e6f, 1e6f) * kDegreesToRadians;
    m_Body->SetTransform(m_Body->GetPosition(), angle);
    m_Body->SetAwake(true);
    RestoreAngularRootMotion();
    m_Interpolation.historyValid = false;
}

Vector2f Rigidbody2D::GetVelocity() const
{
    if (m_Body == nullptr)
        return Vector2f();
    const b2Vec2 v = m_Body->GetLinearVelocity();
    return Vector2f(v.x, v.y);
}

void Rigidbody2D::SetVelocity(const Vector2f& velocity)
{
    if (m_Body == nullptr || m_Body->GetType() == b2_staticBody)
        return;
    if (velocity.x * velocity.x + velocity.y * velocity.y > 0.0f)
        m_Body->SetAwake(true);
    m_Body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::GetAngularVelocity() const
{
    return m_Body != nullptr ? m_Body->GetAngularVelocity() * kRadiansToDegrees : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (m_Body == nullptr)
        return;
    if (m_Interpolation.angularRootMotionPending)
    {
        m_PendingAngularVelocity = degreesPerSecond * kDegreesToRadians;
        return;
    }
    if (m_Body->GetType() == b2_staticBody || m_Body->IsFixedRotation())
        return;
    const float omega = degreesPerSecond * kDegreesToRadians;
    if (omega * omega > 0.0f)
        m_Body->SetAwake(true);
    m_Body->SetAngularVelocity(omega);
}

void Rigidbody2D::SetMass(float mass)
{
    m_Mass = ClampFinite(mass, 1e-4f, 1e6f);
    UpdateMassData();
}

float Rigidbody2D::GetInertia() const
{
    if (m_Body == nullptr)
        return m_Inertia;
    // Box2D gives it about the body origin.
    const b2Vec2 centre = m_Body->GetLocalCenter();
    return m_Body->GetInertia() - m_Body->GetMass() * b2Dot(centre, centre);
}

void Rigidbody2D::SetInertia(float inertia)
{
    if (m_Body == nullptr)
        return;
    m_Inertia = ClampFinite(inertia, 1e-4f, 1e6f);
    m_InertiaOverridden = true;
    UpdateMassData();
}

void Rigidbody2D::SetDrag(float drag)
{
    m_LinearDrag = ClampFinite(drag, 0.0f, 1e6f);
    if (m_Body != nullptr)
        m_Body->SetLinearDamping(m_LinearDrag);
}

void Rigidbody2D::SetAngularDrag(float drag)
{
    m_AngularDrag = ClampFinite(drag, 0.0f, 1e6f);
    if (m_Body != nullptr && !m_Interpolation.angularRootMotionPending)
        m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_GravityScale = ClampFinite(scale, -1e6f, 1e6f);
    if (m_Body == nullptr)
        return;
    m_Body->SetGravityScale(m_GravityScale);
    if (m_GravityScale != 0.0f)
        m_Body->SetAwake(true);
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Body == nullptr)
        return;
    b2World* world = CurrentWorld();
    if (world == nullptr || world->IsLocked())
        return;
    m_Body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    UpdateMassData();
    m_Body->SetAwake(true);
    if (!kinematic)
        return;
    if (m_Interpolation.angularRootMotionPending)
    {
        m_PendingAngularVelocity = 0.0f;
        return;
    }
    if (m_Body->GetType() != b2_staticBody)
    {
        SetVelocity(Vector2f());
        if (!m_Body->IsFixedRotation())
            m_Body->SetAngularVelocity(0.0f);
    }
}

void Rigidbody2D::SetFixedAngle(bool fixed)
{
    const int32_t before = m_Constraints;
    m_Constraints = fixed ? (m_Constraints | kFreezeRotation) : (m_Constraints & ~kFreezeRotation);
    if (before != m_Constraints && m_Body != nullptr)
        UpdateConstraints(false);
}

void Rigidbody2D::SetConstraints(int32_t constraints)
{
    m_Constraints = constraints & (kFreezePositionX | kFreezePositionY | kFreezeRotation);
    if (m_Body != nullptr)
        UpdateConstraints(false);
}

void Rigidbody2D::SetSleeping(bool sleep)
{
    if (m_Body == nullptr)
        return;
    m_Body->SetAwake(!sleep);
}

void Rigidbody2D::SetInterpolation(uint8_t mode)
{
    m_Interpolate = mode;
    m_Interpolation.historyValid = false;
}

void Rigidbody2D::SetSleepMode(uint8_t mode)
{
    m_SleepingMode = mode;
    if (m_Body == nullptr)
        return;
    if (mode == kSleepNever)
    {
        m_Body->SetSleepingAllowed(false);
        m_Body->SetAwake(true);
    }
    else
        m_Body->SetSleepingAllowed(true);
}

void Rigidbody2D::SetCollisionDetection(uint8_t mode)
{
    m_CollisionDetection = mode;
    if (m_Body != nullptr)
        m_Body->SetBullet(mode == 1);
}

void Rigidbody2D::AddForce(const Vector2f& force, int mode)
{
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    m_Body->SetAwake(true);
    if (mode == 0)
        m_Body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    else
    {
        const float inverseMass = m_Body->GetMass() > 0.0f ? 1.0f / m_Body->GetMass() : 0.0f;
        m_Body->SetLinearVelocity(m_Body->GetLinearVelocity() + inverseMass * b2Vec2(force.x, force.y));
    }
}

void Rigidbody2D::UpdateConstraints(bool destroyOnly)
{
    if (m_Body == nullptr)
        return;
    b2World* world = CurrentWorld();
    if (world == nullptr || world->IsLocked())
        return;
    const bool fixedRotation = (m_Constraints & kFreezeRotation) != 0;
    if (m_Body->IsFixedRotation() != fixedRotation)
    {
        m_Body->SetFixedRotation(fixedRotation);
        UpdateMassData();
    }
    if (m_ConstraintJointX != nullptr)
        world->DestroyJoint(m_ConstraintJointX);
    if (m_ConstraintJointY != nullptr)
        world->DestroyJoint(m_ConstraintJointY);
    m_ConstraintJointX = m_ConstraintJointY = nullptr;
    if (destroyOnly)
        return;
    b2Body* ground = GetPhysics2DWorld()->GetGroundBody();
    auto makeJoint = [&](const b2Vec2& axis) {
        b2WheelJointDef def;
        def.Initialize(ground, m_Body, m_Body->GetPosition(), axis);
        def.collideConnected = true;
        def.enableMotor = false;
        // Free along the axis: no spring.
        def.stiffness = 0.0f;
        def.damping = 0.0f;
        return world->CreateJoint(&def);
    };
    if ((m_Constraints & kFreezePositionX) != 0)
        m_ConstraintJointX = makeJoint(b2Vec2(0.0f, 1.0f));
    if ((m_Constraints & kFreezePositionY) != 0)
        m_ConstraintJointY = makeJoint(b2Vec2(1.0f, 0.0f));
}

void Rigidbody2D::ResetBody()
{
    if (m_Body == nullptr)
        return;
    m_Body->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    if (m_Body->GetType() == b2_staticBody)
        return;
    m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    if (!m_Body->IsFixedRotation())
        m_Body->SetAngularVelocity(0.0f);
}

bool Rigidbody2D::IsBodyActive() const
{
    return m_Body != nullptr && m_Body->IsEnabled();
}

bool Rigidbody2D::IsBodyAsleep() const
{
    return m_Body != nullptr && !m_Body->IsAwake();
}

void Rigidbody2D::OnTransformChanged(int mask)
{
    if (m_Body == nullptr)
        return;
    Physics2DManager* manager = GetPhysics2DManagerPtr();
    const bool accepting = manager == nullptr ||
                           (manager->GetColliderTransformMessages() && manager->GetRigidbodyTransformMessages());
    if (manager != nullptr && !manager->GetRigidbodyTransformMessages())
        return;
    if (!accepting)
    {
        if (m_Interpolation.writingTransform)
            return;
        if (m_Body->GetType() == b2_dynamicBody && m_Body->IsAwake())
            return;
    }
    if ((mask & kTransformChangeParent) != 0 && manager != nullptr)
        manager->AddBody(*this);
    Transform* transform = GetGameObject().GetTransformPtr();
    if (transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    bool teleport = false;
    if ((mask & kTransformChangePosition) != 0)
    {
        teleport = true;
        if (m_Interpolation.historyValid && m_Interpolate == kInterpolateInterpolate &&
            std::fabs(position.x - m_Interpolation.lastWrittenPose.position.x) <= 1e-4f &&
            std::fabs(position.y - m_Interpolation.lastWrittenPose.position.y) <= 1e-4f)
            teleport = false;
    }
    if ((mask & (kTransformChangePosition | kTransformChangeRotation)) != 0)
    {
        m_Interpolation.lastWrittenPose.position = position;
        m_Interpolation.lastWrittenPose.rotation = rotation;
        const b2Vec2 target = (mask & kTransformChangePosition) != 0 ? b2Vec2(position.x, position.y)
                                                                      : m_Body->GetPosition();
        bool moved = false;
        if ((mask & kTransformChangeRotation) != 0)
        {
            m_Body->SetTransform(target, BodyAngleOf(rotation));
            moved = true;
        }
        else if (teleport)
        {
            m_Body->SetTransform(target, m_Body->GetAngle());
            moved = true;
        }
        if (moved)
        {
            m_Body->SetAwake(true);
            UpdateConstraints(false);
        }
    }
    if (accepting)
    {
        if (teleport)
            m_Interpolation.historyValid = false;
        if ((mask & kTransformChangeRotation) != 0)
            RestoreAngularRootMotion();
    }
}

void Rigidbody2D::RestoreAngularRootMotion()
{
    if (m_Body == nullptr)
        return;
    if (m_Interpolation.angularRootMotionPending)
    {
        m_Interpolation.angularRootMotionPending = false;
        if (m_Body->GetType() != b2_staticBody && !m_Body->IsFixedRotation())
        {
            if (m_PendingAngularVelocity * m_PendingAngularVelocity > 0.0f)
                m_Body->SetAwake(true);
            m_Body->SetAngularVelocity(m_PendingAngularVelocity);
        }
    }
    m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::OnAnimatorMoveBuiltin(AnimatorMoveRecord& record)
{
    if (m_Body == nullptr || record.handled != 0)
        return;
    if (m_Body->GetType() == b2_kinematicBody)
    {
        const b2Vec2 position = m_Body->GetPosition() + b2Vec2(record.position.x, record.position.y);
        m_Body->SetTransform(position, BodyAngleOf(record.rotation));
    }
    else
    {
        b2World* world = CurrentWorld();
        if (m_GravityScale > 0.0f && world != nullptr)
        {
            const b2Vec2 gravity = world->GetGravity();
            const float scale = -m_GravityScale * m_Mass * (1.0f - record.gravityWeight);
            m_Body->ApplyForceToCenter(scale * gravity, true);
        }
        Transform* transform = GetGameObject().GetTransformPtr();
        const Quaternionf R = transform != nullptr ? transform->GetRotation() : Quaternionf();
        const Quaternionf inverse = Conjugate(R);
        const TimeManager* time = GetTimeManagerPtr();
        const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        const Vector3f m = RotateVectorByQuat(inverse, record.position * inverseDelta);
        const b2Vec2 current = m_Body->GetLinearVelocity();
        const Vector3f c = RotateVectorByQuat(inverse, Vector3f(current.x, current.y, 0.0f));
        const float w = record.gravityWeight;
        const Vector3f local(m.x, w * c.y + (1.0f - w) * m.y, 0.0f);
        const Vector3f velocity = RotateVectorByQuat(R, local);
        SetVelocity(Vector2f(velocity.x, velocity.y));
        const float target = BodyAngleOf(record.rotation);
        float delta = target - m_Body->GetAngle();
        delta = std::atan2(std::sin(delta), std::cos(delta));
        if (!m_Interpolation.angularRootMotionPending)
            m_PendingAngularVelocity = m_Body->GetAngularVelocity();
        if (m_Body->GetType() != b2_staticBody && !m_Body->IsFixedRotation())
        {
            const float fixedDelta = time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
            const float omega = fixedDelta > 0.0f ? delta / fixedDelta : 0.0f;
            if (omega * omega > 0.0f)
                m_Body->SetAwake(true);
            m_Body->SetAngularVelocity(omega);
        }
        m_Body->SetAngularDamping(0.0f);
        m_Interpolation.angularRootMotionPending = true;
    }
    m_Body->SetAwake(true);
    record.handled = 1;
}

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Rigidbody2D, &Rigidbody2D::InitializeClass, nullptr, nullptr)
