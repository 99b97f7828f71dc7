// The simulation-event side of the manager: the kit's callbacks inside the fetch only record
// into flat buffers; after the write-back the records go to the components as messages.
#include <cmath>
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/KitConversion.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
const uint32_t kWantsTriggerStay = 0x200;

Collider* ColliderOf(const Physics3D::Shape* shape)
{
    return shape != nullptr ? static_cast<Collider*>(shape->userData) : nullptr;
}

Rigidbody* BodyOf(const Physics3D::RigidActor* actor)
{
    return actor != nullptr ? static_cast<Rigidbody*>(actor->userData) : nullptr;
}

bool WantsTriggerStay(const Collider& collider)
{
    return collider.GetGameObjectPtr() != nullptr &&
           (collider.GetGameObject().GetSupportedMessages() & kWantsTriggerStay) != 0;
}

void SendColliderMessage(Orvex::GameObject& target, const MessageIdentifier& message, Collider& argument)
{
    MessageData data;
    data.SetPointer(ClassID(Collider), &argument);
    target.SendMessageToComponents(message, data);
}

const MessageIdentifier& TriggerMessage(int which)
{
    return which == 0 ? kTriggerEnter : (which == 1 ? kTriggerExit : kTriggerStay);
}

// Immediate destruction is off for the whole delivery.
class ImmediateDestructionOff
{
public:
    ImmediateDestructionOff() : m_Before(GetDisableImmediateDestruction()) { SetDisableImmediateDestruction(true); }
    ~ImmediateDestructionOff() { SetDisableImmediateDestruction(m_Before); }

private:
    bool m_Before;
};
} // namespace

void PhysicsManager::OnWake(Physics3D::RigidActor**, uint32_t) {}

void PhysicsManager::OnSleep(Physics3D::RigidActor**, uint32_t) {}

void PhysicsManager::OnConstraintBreak(const Physics3D::BrokenConstraint* constraints, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const InstanceID id = InstanceID(int32_t(reinterpret_cast<intptr_t>(constraints[i].externalReference)));
        if (Object::IDToPointer(id) != nullptr)
        {
            m_BrokenJoints.push_back(id);
            m_BrokenJointForces.push_back(std::sqrt(constraints[i].linearForce.x * constraints[i].linearForce.x +
                                                    constraints[i].linearForce.y * constraints[i].linearForce.y +
                                                    constraints[i].linearForce.z * constraints[i].linearForce.z));
        }
    }
}

void PhysicsManager::OnContact(const Physics3D::ContactPairHeader& header, const Physics3D::ContactPair* pairs,
                               uint32_t count)
{
    if ((header.flags & (Physics3D::kHeaderRemovedActor0 | Physics3D::kHeaderRemovedActor1)) != 0)
        return;
    Physics3D::ContactPoint points[kMaxContactPointsPerPair];
    for (uint32_t i = 0; i < count; ++i)
    {
        const Physics3D::ContactPair& pair = pairs[i];
        if ((pair.flags & (Physics3D::kContactPairRemovedShape0 | Physics3D::kContactPairRemovedShape1)) != 0)
            continue;
        if (m_ContactReportCount == m_ContactReports.size())
            m_ContactReports.emplace_back();
        ContactReport& report = m_ContactReports[m_ContactReportCount++];
        report.events = pair.events;
        report.receivingSide = 0;
        report.bodies[0] = BodyOf(header.actors[0]);
        report.bodies[1] = BodyOf(header.actors[1]);
        report.colliders[0] = ColliderOf(pair.shapes[0]);
        report.colliders[1] = ColliderOf(pair.shapes[1]);
        report.totalImpulse = Vector3f(0, 0, 0);
        report.unused = Vector3f(0, 0, 0);
        report.points.resize_uninitialized(0);
        const uint32_t taken = pair.ExtractContacts(points, kMaxContactPointsPerPair);
        const bool impulses = (pair.flags & Physics3D::kContactPairHasImpulses) != 0;
        for (uint32_t p = 0; p < taken; ++p)
        {
            ContactPointRecord record;
            record.colliders[0] = report.colliders[0];
            record.colliders[1] = report.colliders[1];
            record.point = FromKit(points[p].position);
            record.normal = FromKit(points[p].normal);
            report.points.push_back(record);
            if (impulses)
                report.totalImpulse = report.totalImpulse + record.normal * points[p].impulseLength;
        }
        Vector3f velocity0(0, 0, 0), velocity1(0, 0, 0);
        if (header.actors[0] != nullptr && header.actors[0]->IsDynamic())
            velocity0 = FromKit(header.actors[0]->GetLinearVelocity());
        if (header.actors[1] != nullptr && header.actors[1]->IsDynamic())
            velocity1 = FromKit(header.actors[1]->GetLinearVelocity());
        report.relativeVelocity = velocity0 - velocity1;
    }
}

void PhysicsManager::OnTrigger(const Physics3D::TriggerPair* pairs, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const Physics3D::TriggerPair& pair = pairs[i];
        if ((pair.flags & (Physics3D::kContactPairRemovedShape0 | Physics3D::kContactPairRemovedShape1)) != 0)
        {
            // The removed shape's address is only a key here.
            const ShapeKey key(pair.triggerShape, pair.otherShape);
            m_TriggerStayPairs.erase(key);
            m_TriggerQuietPairs.erase(key);
            continue;
        }
        m_TriggerReports.push_back(TriggerRecord{pair.status, ColliderOf(pair.triggerShape), ColliderOf(pair.otherShape)});
    }
}

void PhysicsManager::SendTriggerMessage(Collider& first, Collider& second, int which)
{
    const MessageIdentifier& message = TriggerMessage(which);
    if (first.GetGameObjectPtr() != nullptr)
        SendColliderMessage(first.GetGameObject(), message, second);
    Rigidbody* secondBody = second.GetAttachedRigidbody();
    Orvex::GameObject* secondTarget = secondBody != nullptr ? secondBody->GetGameObjectPtr() : second.GetGameObjectPtr();
    if (secondTarget != nullptr)
        SendColliderMessage(*secondTarget, message, first);
    if (secondBody != nullptr && secondBody->GetGameObjectPtr() != second.GetGameObjectPtr() && second.GetIsTrigger() &&
        second.GetGameObjectPtr() != nullptr)
        SendColliderMessage(second.GetGameObject(), message, first);
    Rigidbody* firstBody = first.GetAttachedRigidbody();
    if (firstBody != nullptr && firstBody->GetGameObjectPtr() != first.GetGameObjectPtr() &&
        firstBody->GetGameObjectPtr() != nullptr)
        SendColliderMessage(firstBody->GetGameObject(), message, second);
}

void PhysicsManager::DeliverPhysicsReports()
{
    ImmediateDestructionOff destructionOff;

    std::vector<TriggerRecord> triggers;
    triggers.swap(m_TriggerReports);
    for (const TriggerRecord& record : triggers)
    {
        if (record.trigger == nullptr || record.other == nullptr || record.trigger->GetShape() == nullptr ||
            record.other->GetShape() == nullptr)
            continue;
        const ShapeKey key(record.trigger->GetShape(), record.other->GetShape());
        if (record.status == Physics3D::kPairNotifyTouchLost)
        {
            m_TriggerStayPairs.erase(key);
            m_TriggerQuietPairs.erase(key);
            SendTriggerMessage(*record.trigger, *record.other, 1);
        }
        else if (record.status == Physics3D::kPairNotifyTouchFound)
        {
            const TriggerPairValue value{1, record.trigger, record.other};
            if (WantsTriggerStay(*record.trigger) || WantsTriggerStay(*record.other))
                m_TriggerStayPairs[key] = value;
            else
                m_TriggerQuietPairs[key] = value;
            SendTriggerMessage(*record.trigger, *record.other, 0);
        }
    }
    triggers.clear();
    if (m_TriggerReports.empty())
        m_TriggerReports.swap(triggers);

    // Stays: a script may change the pairs while it runs, so the keys are taken first.
    std::vector<ShapeKey> stays;
    stays.reserve(m_TriggerStayPairs.size());
    for (const auto& entry : m_TriggerStayPairs)
        stays.push_back(entry.first);
    for (const ShapeKey& key : stays)
    {
        std::map<ShapeKey, TriggerPairValue>::iterator it = m_TriggerStayPairs.find(key);
        if (it == m_TriggerStayPairs.end())
            continue;
        it->second.isNew = 0;
        Collider* trigger = it->second.trigger;
        Collider* other = it->second.other;
        if (trigger->GetShape() == key.first && other->GetShape() == key.second)
            SendTriggerMessage(*trigger, *other, 2);
        else
            m_TriggerStayPairs.erase(it);
    }

    const size_t reports = m_ContactReportCount;
    for (size_t i = 0; i < reports; ++i)
    {
        ContactReport& report = m_ContactReports[i];
        const MessageIdentifier* messages[3] = {nullptr, nullptr, nullptr};
        int count = 0;
        if ((report.events & Physics3D::kPairNotifyTouchFound) != 0)
            messages[count++] = &kCollisionEnter;
        if ((report.events & Physics3D::kPairNotifyTouchLost) != 0)
            messages[count++] = &kCollisionExit;
        if ((report.events & Physics3D::kPairNotifyTouchPersists) != 0)
            messages[count++] = &kCollisionStay;
        for (int m = 0; m < count; ++m)
        {
            for (uint32_t side = 0; side < 2; ++side)
            {
                report.receivingSide = side;
                Orvex::Component* target = report.bodies[side] != nullptr
                                               ? static_cast<Orvex::Component*>(report.bodies[side])
                                               : static_cast<Orvex::Component*>(report.colliders[side]);
                if (target == nullptr)
                    continue;
                MessageData data;
                // Scripts get their Collision from the report through the module.
                data.SetPointer(kMessageParamCollision, &report);
                target->SendMessage(*messages[m], data);
            }
        }
    }
    for (size_t i = 0; i < reports; ++i)
        m_ContactReports[i].points.resize_uninitialized(0);
    m_ContactReportCount = 0;

    std::vector<InstanceID> joints;
    std::vector<float> forces;
    joints.swap(m_BrokenJoints);
    forces.swap(m_BrokenJointForces);
    for (size_t i = 0; i < joints.size(); ++i)
    {
        Orvex::Component* joint = dynamic_cast<Orvex::Component*>(Object::IDToPointer(joints[i]));
        if (joint == nullptr)
            continue;
        if (joint->GetGameObjectPtr() != nullptr && joint->GetGameObject().IsActiveInHierarchy())
        {
            MessageData data;
            data.SetFloat(forces[i]);
            joint->GetGameObject().SendMessageToComponents(kJointBreak, data);
        }
        if (joint->GetGameObjectPtr() != nullptr)
        {
            SetDisableImmediateDestruction(false);
            DestroyObjectImmediate(joint);
            SetDisableImmediateDestruction(true);
        }
    }
}

void PhysicsManager::PromoteTriggerPairsOfCollider(Collider& collider)
{
    Physics3D::Shape* shape = collider.GetShape();
    if (shape == nullptr)
        return;
    for (const auto& entry : m_TriggerQuietPairs)
        if (entry.first.first == shape || entry.first.second == shape)
            m_TriggerStayPairs[entry.first] = TriggerPairValue{1, entry.second.trigger, entry.second.other};
}

void PhysicsManager::PromoteTriggerPairsOfBody(Rigidbody& body)
{
    Physics3D::RigidActor* actor = body.GetActor();
    if (actor == nullptr)
        return;
    for (const auto& entry : m_TriggerQuietPairs)
        if (entry.first.first->GetActor() == actor || entry.first.second->GetActor() == actor)
            m_TriggerStayPairs[entry.first] = TriggerPairValue{1, entry.second.trigger, entry.second.other};
}

void PhysicsManager::RemoveTriggerPairsOfCollider(Collider& collider)
{
    for (std::map<ShapeKey, TriggerPairValue>::iterator it = m_TriggerQuietPairs.begin(); it != m_TriggerQuietPairs.end();)
        it = (it->second.trigger == &collider || it->second.other == &collider) ? m_TriggerQuietPairs.erase(it)
                                                                               : std::next(it);
}

void PhysicsManager::RemoveTriggerPairsOfBody(Rigidbody& body)
{
    for (std::map<ShapeKey, TriggerPairValue>::iterator it = m_TriggerQuietPairs.begin(); it != m_TriggerQuietPairs.end();)
    {
        const bool match = it->second.trigger->GetAttachedRigidbody() == &body ||
                           it->second.other->GetAttachedRigidbody() == &body;
        it = match ? m_TriggerQuietPairs.erase(it) : std::next(it);
    }
}
