#include "Runtime/Physics2D/Physics2DManager.h"
#include <algorithm>
#include <cmath>
#include <box2d/box2d.h>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DTuning.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/TimeManager.h"
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"

namespace
{
constexpr float kDefaultFixedStep = 0.02f;

float FixedDeltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : kDefaultFixedStep;
}

float BodyAngleOf(const Quaternionf& q)
{
    return 2.0f * std::atan2(q.z, q.w);
}

Quaternionf RotationZ(float angle)
{
    return Quaternionf(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
}

// RotationZ(angle - BodyAngleOf(rotation)): the half-angle difference from the sines and
// cosines of both half angles, so the per-body write-back needs one sine and cosine, no atan2.
Quaternionf RotationZTo(float angle, const Quaternionf& rotation)
{
    const float length = std::sqrt(rotation.z * rotation.z + rotation.w * rotation.w);
    if (!(length > 0.0f))
        return RotationZ(angle - BodyAngleOf(rotation));
    const float sinTheta = rotation.z / length;
    const float cosTheta = rotation.w / length;
    const float sinHalf = std::sin(angle * 0.5f);
    const float cosHalf = std::cos(angle * 0.5f);
    return Quaternionf(0.0f, 0.0f, sinHalf * cosTheta - cosHalf * sinTheta, cosHalf * cosTheta + sinHalf * sinTheta);
}

// Scoped write of one body's pose into its transform.
void WritePose(Rigidbody2D& body, Transform& transform, const Vector3f& position, const Quaternionf& rotation)
{
    InterpolationRecord2D& record = body.GetInterpolationRecord();
    record.writingTransform = true;
    transform.SetPositionAndRotation(position, rotation);
    record.writingTransform = false;
}
} // namespace

Physics2DManager* GetPhysics2DManagerPtr()
{
    return static_cast<Physics2DManager*>(GetPhysics2DInterface());
}

Physics2DManager::Physics2DManager()
    : m_TransformMessagesEnabled(true), m_RigidbodyTransformMessagesEnabled(true), m_ListsDirty(true), m_StepCount(0)
{
    const int classes[] = {ClassID(CircleCollider2D), ClassID(PolygonCollider2D), ClassID(BoxCollider2D)};
    m_ColliderClasses.assign(std::begin(classes), std::end(classes));
}

Physics2DManager::~Physics2DManager()
{
    for (Physics2DList& list : m_BodiesByDepth)
        list.Clear();
    m_Interpolated.Clear();
}

void Physics2DManager::AddBody(Rigidbody2D& body)
{
    int depth = 0;
    if (body.GetGameObjectPtr() != nullptr && body.GetGameObject().GetTransformPtr() != nullptr)
        depth = body.GetGameObject().GetTransformPtr()->GetDepth();
    depth = std::clamp(depth, 0, kDepthListCount - 1);
    Physics2DListNode& node = body.GetDepthNode();
    node.body = &body;
    m_BodiesByDepth[depth].PushBack(node);
    m_ListsDirty = true;
}

void Physics2DManager::RemoveBody(Rigidbody2D& body)
{
    body.GetDepthNode().Unlink();
    body.GetInterpolationRecord().node.Unlink();
    m_ListsDirty = true;
}

bool Physics2DManager::IsPairIgnored(const Collider2D* a, const Collider2D* b) const
{
    if (a == nullptr || b == nullptr || a == b)
        return false;
    int32_t first = a->GetInstanceID();
    int32_t second = b->GetInstanceID();
    if (second < first)
        std::swap(first, second);
    return m_IgnoredPairs.count(std::make_pair(first, second)) != 0;
}

void Physics2DManager::RemoveIgnoredPairs(const Collider2D* collider)
{
    if (collider == nullptr)
        return;
    const int32_t id = collider->GetInstanceID();
    for (auto it = m_IgnoredPairs.begin(); it != m_IgnoredPairs.end();)
        it = (it->first == id || it->second == id) ? m_IgnoredPairs.erase(it) : std::next(it);
}

void Physics2DManager::ClampSpeedsAndFindKinematic(b2World& world)
{
    const Physics2DTuning& tuning = GetPhysics2DTuning();
    m_Kinematic.clear();
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext())
    {
        if (body->GetType() == b2_kinematicBody && body->IsEnabled())
            m_Kinematic.push_back(body);
        if (body->GetType() != b2_dynamicBody || !body->IsAwake() || !body->IsEnabled())
            continue;
        const b2Vec2 v = body->GetLinearVelocity();
        const float speedSquared = v.LengthSquared();
        if (speedSquared > tuning.maxTranslationSpeedSquared)
            body->SetLinearVelocity((tuning.maxTranslationSpeed / std::sqrt(speedSquared)) * v);
        const float w = body->GetAngularVelocity();
        if (w * w > tuning.maxRotationSpeedSquared)
            body->SetAngularVelocity(w > 0.0f ? tuning.maxRotationSpeed : -tuning.maxRotationSpeed);
    }
}

// Box2D sleeps bodies only at its built-in tolerances; other settings sleep whole islands
// of touching bodies once every body in it has rested for the set time.
void Physics2DManager::RunSleepPass(float timeStep)
{
    const Physics2DTuning& tuning = GetPhysics2DTuning();
    b2World* world = GetPhysics2DWorld()->GetWorld();
    std::vector<b2Body*> bodies;
    std::unordered_map<b2Body*, float> kept;
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
    {
        if (body->GetType() != b2_staticBody && body->IsAwake() && body->IsEnabled())
        {
            bodies.push_back(body);
            auto found = m_RestTimes.find(body);
            if (found != m_RestTimes.end())
                kept.insert(*found);
        }
    }
    // Bodies that went away or fell asleep otherwise start again from zero.
    m_RestTimes.swap(kept);
    std::vector<b2Body*> island;
    std::vector<b2Body*> stack;
    std::set<b2Body*> visited;
    const float linear2 = tuning.linearSleepTolerance * tuning.linearSleepTolerance;
    const float angular2 = tuning.angularSleepTolerance * tuning.angularSleepTolerance;
    for (b2Body* seed : bodies)
    {
        if (visited.count(seed) != 0)
            continue;
        island.clear();
        stack.assign(1, seed);
        visited.insert(seed);
        while (!stack.empty())
        {
            b2Body* body = stack.back();
            stack.pop_back();
            island.push_back(body);
            for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next)
            {
                b2Contact* contact = edge->contact;
                if (!contact->IsTouching() || !contact->IsEnabled() || contact->GetFixtureA()->IsSensor() ||
                    contact->GetFixtureB()->IsSensor())
                    continue;
                b2Body* other = edge->other;
                if (other->GetType() == b2_staticBody || visited.count(other) != 0)
                    continue;
                visited.insert(other);
                stack.push_back(other);
            }
        }
        float minSleepTime = 3.4e38f;
        for (b2Body* body : island)
        {
            const bool resting = body->IsSleepingAllowed() && body->GetLinearVelocity().LengthSquared() <= linear2 &&
                                 body->GetAngularVelocity() * body->GetAngularVelocity() <= angular2;
            float& rest = m_RestTimes[body];
            rest = resting ? rest + timeStep : 0.0f;
            minSleepTime = std::min(minSleepTime, rest);
        }
        if (minSleepTime >= tuning.timeToSleep)
        {
            for (b2Body* body : island)
            {
                body->SetAwake(false);
                m_RestTimes.erase(body);
            }
        }
    }
}

void Physics2DManager::Simulate()
{
    Physics2DWorld* physicsWorld = GetPhysics2DWorld();
    if (physicsWorld == nullptr || physicsWorld->GetWorld() == nullptr)
        return;
    b2World& world = *physicsWorld->GetWorld();
    for (Physics2DListNode* node = m_Interpolated.head.next; node != &m_Interpolated.head; node = node->next)
    {
        Rigidbody2D& body = *node->body;
        if (!body.IsBodyActive())
            continue;
        InterpolationRecord2D& record = body.GetInterpolationRecord();
        if (body.GetInterpolation() != kInterpolateNone)
        {
            record.previousPose = record.currentPose;
            record.historyValid = true;
        }
        else
            record.historyValid = false;
    }

    const float timeStep = FixedDeltaTime();
    const Physics2DSettingsValues& settings = GetPhysics2DSettingsValues();
    physicsWorld->GetListener().RefreshReceivers();
    // One walk over the bodies serves the sensor pass and the speed limits; neither reads
    // what the other changes.
    ClampSpeedsAndFindKinematic(world);
    physicsWorld->GetSensorPass().Run(m_Kinematic, world, physicsWorld->GetFilter(), physicsWorld->GetListener());
    world.Step(timeStep, settings.velocityIterations, settings.positionIterations);
    if (GetPhysics2DTuning().engineSleepPass)
        RunSleepPass(timeStep);
    ++m_StepCount;

    SetColliderTransformMessages(false);
    if (m_ListsDirty)
        m_Interpolated.Clear();
    for (Physics2DList& list : m_BodiesByDepth)
    {
        for (Physics2DListNode* node = list.head.next; node != &list.head; node = node->next)
        {
            Rigidbody2D& body = *node->body;
            if (!body.IsBodyActive())
                continue;
            body.RestoreAngularRootMotion();
            if (m_ListsDirty && body.GetInterpolation() != kInterpolateNone)
            {
                InterpolationRecord2D& record = body.GetInterpolationRecord();
                record.node.body = &body;
                m_Interpolated.PushBack(record.node);
            }
            b2Body* b2 = body.GetBody();
            if (!b2->IsAwake())
                continue;
            const b2Vec2 position = b2->GetPosition();
            if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(b2->GetAngle()))
                body.ResetBody();
            WriteBack(body);
        }
    }
    m_ListsDirty = false;
    SetColliderTransformMessages(true);

    const bool previous = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    physicsWorld->GetListener().ReportContacts();
    SetDisableImmediateDestruction(previous);
}

void Physics2DManager::WriteBack(Rigidbody2D& body)
{
    Transform* transform = body.GetGameObject().GetTransformPtr();
    if (transform == nullptr)
        return;
    const b2Body& b2 = *body.GetBody();
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    position.x = b2.GetPosition().x;
    position.y = b2.GetPosition().y;
    // A transform turned about z alone has nothing to keep: Rz(a - theta) * Rz(theta) is
    // Rz(a), taken as it is without the product and its normalising.
    const Quaternionf written = rotation.x == 0.0f && rotation.y == 0.0f
                                    ? RotationZ(b2.GetAngle())
                                    : Normalize(RotationZTo(b2.GetAngle(), rotation) * rotation);
    WritePose(body, *transform, position, written);
    InterpolationRecord2D& record = body.GetInterpolationRecord();
    record.currentPose.position = position;
    record.currentPose.rotation = written;
    record.lastWrittenPose = record.currentPose;
}

void Physics2DManager::Interpolate()
{
    if (m_Interpolated.IsEmpty())
        return;
    SetColliderTransformMessages(false);
    m_RigidbodyTransformMessagesEnabled = false;
    const TimeManager* time = GetTimeManagerPtr();
    const float fixedDelta = FixedDeltaTime();
    float elapsed = 0.0f;
    if (time != nullptr)
        elapsed = float(time->GetCurTime()) - float(time->GetFixedTime());
    float t = fixedDelta > 0.0f ? std::min(1.0f, elapsed / fixedDelta) : 1.0f;
    if (t < 0.0f)
        t = 0.0f;
    for (Physics2DListNode* node = m_Interpolated.head.next; node != &m_Interpolated.head; node = node->next)
    {
        Rigidbody2D& body = *node->body;
        InterpolationRecord2D& record = body.GetInterpolationRecord();
        if (!body.IsBodyActive() || body.GetInterpolation() == kInterpolateNone || !record.historyValid ||
            !body.GetBody()->IsAwake())
            continue;
        Transform* transform = body.GetGameObject().GetTransformPtr();
        if (transform == nullptr)
            continue;
        Vector3f position;
        Quaternionf rotation;
        const Pose2D& previous = record.previousPose;
        const Pose2D& current = record.currentPose;
        if (body.GetInterpolation() == kInterpolateInterpolate)
        {
            position = previous.position + (current.position - previous.position) * t;
            rotation = QuaternionSlerp(previous.rotation, current.rotation, t);
        }
        else
        {
            const b2Vec2 v = body.GetBody()->GetLinearVelocity();
            position = Vector3f(current.position.x + v.x * elapsed, current.position.y + v.y * elapsed, current.position.z);
            const float omega = record.angularRootMotionPending ? body.GetPendingAngularVelocity()
                                                                : body.GetBody()->GetAngularVelocity();
            rotation = std::fabs(omega) > 1e-6f ? Normalize(RotationZ(omega * elapsed) * current.rotation)
                                                : current.rotation;
        }
        WritePose(body, *transform, position, rotation);
        record.lastWrittenPose.position = position;
        record.lastWrittenPose.rotation = rotation;
    }
    m_RigidbodyTransformMessagesEnabled = true;
    SetColliderTransformMessages(true);
}

Orvex::GameObject* Physics2DManager::GetHitGameObject(const RaycastHit2D& hit)
{
    if (hit.collider == nullptr)
        return nullptr;
    if (Rigidbody2D* body = hit.collider->GetAttachedRigidbody())
        return body->GetGameObjectPtr();
    return hit.collider->GetGameObjectPtr();
}

