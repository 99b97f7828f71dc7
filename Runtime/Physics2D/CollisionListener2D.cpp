#include "Runtime/Physics2D/CollisionListener2D.h"
#include <algorithm>
#include <box2d/box2d.h>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
constexpr size_t kMinimumBuckets = 32;

Collider2D* const kDeletedCollider = reinterpret_cast<Collider2D*>(~uintptr_t(0));

uint32_t InstanceIDOf(const Collider2D* collider)
{
    return uint32_t(collider->GetInstanceID());
}

bool ColliderIsLive(Collider2D* collider)
{
    Orvex::GameObject* go = collider->GetGameObjectPtr();
    return go != nullptr && go->IsActiveInHierarchy() && collider->GetEnabled();
}

b2Vec2 PointVelocity(const b2Body& body, const b2Vec2& point)
{
    const b2Vec2 r = point - body.GetWorldCenter();
    const float w = body.GetAngularVelocity();
    return body.GetLinearVelocity() + b2Vec2(-w * r.y, w * r.x);
}

// Points, normal and relative velocity of one Box2D contact, in its own fixture order.
void FillContactData(ContactRecord2D& record, b2Contact& contact)
{
    const b2Fixture& fixtureA = *contact.GetFixtureA();
    const b2Fixture& fixtureB = *contact.GetFixtureB();
    const b2Manifold* manifold = contact.GetManifold();
    record.pointCount = manifold->pointCount;
    b2WorldManifold world;
    const b2Body& bodyA = *fixtureA.GetBody();
    const b2Body& bodyB = *fixtureB.GetBody();
    world.Initialize(manifold, bodyA.GetTransform(), fixtureA.GetShape()->m_radius, bodyB.GetTransform(),
                     fixtureB.GetShape()->m_radius);
    record.normal = Vector2f(world.normal.x, world.normal.y);
    for (int i = 0; i < 2; ++i)
    {
        record.points[i] = Vector2f(world.points[i].x, world.points[i].y);
        record.separations[i] = world.separations[i];
    }
    const b2Vec2 p = world.points[0];
    const b2Vec2 relative = PointVelocity(bodyB, p) - PointVelocity(bodyA, p);
    record.relativeVelocity = Vector2f(relative.x, relative.y);
}

void SendToGameObject(Orvex::GameObject* go, const MessageIdentifier& message, MessageData& data)
{
    if (go != nullptr)
        go->SendMessageToComponents(message, data);
}

// Supported-message bit of the 2D collision messages (only scripts receive them).
constexpr uint32_t kWantsCollision2D = 0x100;

bool WantsCollision2D(const Orvex::Component* component)
{
    return component != nullptr && component->GetGameObjectPtr() != nullptr &&
           (component->GetGameObjectPtr()->GetSupportedMessages() & kWantsCollision2D) != 0;
}

// Whether a class other than the script component handles a 2D collision message: their
// receivers show in no message mask.
bool NativeCollisionReceiversExist()
{
    const MessageHandlers* handlers = GetMessageHandlers();
    if (handlers == nullptr)
        return false;
    for (int classID = 0; classID < handlers->GetClassCount(); ++classID)
    {
        if (classID == ClassID(MonoBehaviour))
            continue;
        for (const MessageIdentifier* message : {&kCollisionEnter2D, &kCollisionStay2D, &kCollisionExit2D})
            if (handlers->HasBit(classID, message->messageID))
                return true;
    }
    return false;
}
} // namespace

Collision2DView MakeCollision2DView(const ContactRecord2D& record)
{
    Collision2DView view;
    const int count = record.pointCount < 0 ? 0 : (record.pointCount > 2 ? 2 : record.pointCount);
    view.contactCount = count;
    view.enabled = record.enabled;
    if (record.sideA)
    {
        view.rigidbody = record.rigidbodyB;
        view.collider = record.colliderB;
        view.relativeVelocity = Vector2f(-record.relativeVelocity.x, -record.relativeVelocity.y);
        view.contactCollider = record.colliderB;
        view.otherCollider = record.colliderA;
        for (int i = 0; i < count; ++i)
        {
            view.points[i] = record.points[i];
            view.normals[i] = Vector2f(-record.normal.x, -record.normal.y);
        }
    }
    else
    {
        view.rigidbody = record.rigidbodyA;
        view.collider = record.colliderA;
        view.relativeVelocity = record.relativeVelocity;
        view.contactCollider = record.colliderA;
        view.otherCollider = record.colliderB;
        for (int i = 0; i < count; ++i)
        {
            view.points[i] = record.points[i];
            view.normals[i] = record.normal;
        }
    }
    return view;
}

CollisionListener2D::CollisionListener2D()
    : m_Buckets(kMinimumBuckets), m_Live(kMinimumBuckets, 0), m_Used(0), m_Deleted(0), m_Reporting(false)
{
}

CollisionListener2D::~CollisionListener2D() = default;

uint32_t CollisionListener2D::HashKey(uint32_t a, uint32_t b)
{
    uint32_t h = a * 4097u + 2127912214u;
    h = (h ^ b ^ (h >> 19)) ^ 0xc761c23cu;
    h = h * 33u;
    return (h - 369570787u) ^ ((h + 374761393u) << 9);
}

ColliderPairKey CollisionListener2D::MakeKey(Collider2D* colliderA, Collider2D* colliderB)
{
    ColliderPairKey key;
    if (colliderB->GetInstanceID() < colliderA->GetInstanceID())
    {
        key.first = colliderB;
        key.second = colliderA;
    }
    else
    {
        key.first = colliderA;
        key.second = colliderB;
    }
    return key;
}

bool CollisionListener2D::IsEmpty(const ColliderPairKey& key)
{
    return key.first == nullptr && key.second == nullptr;
}

bool CollisionListener2D::IsDeleted(const ColliderPairKey& key)
{
    return key.first == kDeletedCollider && key.second == kDeletedCollider;
}

CollisionListener2D::Bucket* CollisionListener2D::Find(const ColliderPairKey& key)
{
    return const_cast<Bucket*>(static_cast<const CollisionListener2D*>(this)->Find(key));
}

const CollisionListener2D::Bucket* CollisionListener2D::Find(const ColliderPairKey& key) const
{
    const size_t mask = m_Buckets.size() - 1;
    size_t index = HashKey(InstanceIDOf(key.first), InstanceIDOf(key.second)) & mask;
    for (size_t probe = 1; probe <= m_Buckets.size(); ++probe)
    {
        const Bucket& bucket = m_Buckets[index];
        if (IsEmpty(bucket.key))
            return nullptr;
        if (bucket.key == key)
            return &bucket;
        index = (index + probe) & mask;
    }
    return nullptr;
}

void CollisionListener2D::Resize(size_t bucketCount)
{
    std::vector<Bucket> old(bucketCount);
    old.swap(m_Buckets);
    m_Live.assign(bucketCount, kFree);
    m_Used = 0;
    m_Deleted = 0;
    // The moved pairs keep their colliders' pair counts.
    for (const Bucket& bucket : old)
    {
        if (!IsEmpty(bucket.key) && !IsDeleted(bucket.key))
            Place(bucket.key) = bucket;
    }
}

CollisionListener2D::Bucket& CollisionListener2D::Insert(const ColliderPairKey& key)
{
    if ((m_Used + m_Deleted + 1) * 2 > m_Buckets.size())
    {
        size_t count = m_Buckets.size();
        while ((m_Used + 1) * 2 > count)
            count *= 2;
        Resize(count);
    }
    Bucket& bucket = Place(key);
    ++key.first->m_ContactPairCount;
    ++key.second->m_ContactPairCount;
    return bucket;
}

CollisionListener2D::Bucket& CollisionListener2D::Place(const ColliderPairKey& key)
{
    const size_t mask = m_Buckets.size() - 1;
    size_t index = HashKey(InstanceIDOf(key.first), InstanceIDOf(key.second)) & mask;
    Bucket* reuse = nullptr;
    for (size_t probe = 1;; ++probe)
    {
        Bucket& bucket = m_Buckets[index];
        if (IsEmpty(bucket.key))
        {
            Bucket& target = reuse != nullptr ? *reuse : bucket;
            if (reuse != nullptr)
                --m_Deleted;
            target = Bucket();
            target.key = key;
            m_Live[size_t(&target - m_Buckets.data())] = kLive;
            ++m_Used;
            return target;
        }
        if (IsDeleted(bucket.key) && reuse == nullptr)
            reuse = &bucket;
        index = (index + probe) & mask;
    }
}

void CollisionListener2D::CountBodies(const ContactRecord2D& record, int delta)
{
    if (record.rigidbodyA != nullptr)
        record.rigidbodyA->m_ContactPairCount += uint32_t(delta);
    if (record.rigidbodyB != nullptr)
        record.rigidbodyB->m_ContactPairCount += uint32_t(delta);
}

void CollisionListener2D::Erase(Bucket& bucket)
{
    CountBodies(bucket.record, -1);
    --bucket.key.first->m_ContactPairCount;
    --bucket.key.second->m_ContactPairCount;
    m_Live[size_t(&bucket - m_Buckets.data())] = kFree;
    bucket = Bucket();
    bucket.key.first = kDeletedCollider;
    bucket.key.second = kDeletedCollider;
    --m_Used;
    ++m_Deleted;
}

void CollisionListener2D::MarkChanged(Bucket& bucket)
{
    m_Live[size_t(&bucket - m_Buckets.data())] = kLive;
}

void CollisionListener2D::ShrinkIfSparse()
{
    if (m_Reporting)
        return;
    size_t count = m_Buckets.size();
    while (count > kMinimumBuckets && m_Used * 5 < count)
        count /= 2;
    if (count != m_Buckets.size() || m_Deleted * 4 > m_Buckets.size())
        Resize(count);
}

const ContactRecord2D* CollisionListener2D::FindRecord(Collider2D* a, Collider2D* b) const
{
    if (a == nullptr || b == nullptr)
        return nullptr;
    const Bucket* bucket = Find(MakeKey(a, b));
    if (bucket == nullptr)
        bucket = Find(MakeKey(b, a));
    return bucket != nullptr ? &bucket->record : nullptr;
}

void CollisionListener2D::BeginContact(b2Contact* contact)
{
    BeginFixturePair(*contact->GetFixtureA(), *contact->GetFixtureB(), contact->IsEnabled());
}

void CollisionListener2D::BeginFixturePair(b2Fixture& fixtureA, b2Fixture& fixtureB, bool enabled)
{
    Collider2D* colliderA = Collider2D::FromFixture(fixtureA);
    Collider2D* colliderB = Collider2D::FromFixture(fixtureB);
    if (colliderA == nullptr || colliderB == nullptr)
        return;
    const ColliderPairKey key = MakeKey(colliderA, colliderB);
    Bucket* bucket = Find(key);
    if (bucket != nullptr &&
        (bucket->record.state == kContactEntered || bucket->record.state == kContactStaying))
    {
        ++bucket->record.touchCount;
        bucket->record.enabled = enabled;
        return;
    }
    if (bucket == nullptr)
        bucket = &Insert(key);
    ContactRecord2D& record = bucket->record;
    const bool suspended = record.state == kContactSuspended;
    const bool wasReported = record.reported;
    CountBodies(record, -1);
    record = ContactRecord2D();
    record.rigidbodyA = colliderA->GetAttachedRigidbody();
    record.rigidbodyB = colliderB->GetAttachedRigidbody();
    CountBodies(record, 1);
    record.colliderA = colliderA;
    record.colliderB = colliderB;
    record.touchCount = 1;
    record.isTriggerPair = fixtureA.IsSensor() || fixtureB.IsSensor();
    record.enabled = enabled;
    record.state = suspended ? kContactStaying : kContactEntered;
    record.reported = suspended && wasReported;
    MarkChanged(*bucket);
    bucket->dataCurrent = false;
    bucket->receiverEpoch = m_ReceiverEpoch - 1;
    if (WantsData(*bucket))
        m_ContactDataWanted = true;
}

void CollisionListener2D::PreSolve(b2Contact* contact, const b2Manifold*)
{
    // The contact data only ever reaches collision receivers; without any, the pair is not
    // even looked up (nothing else reads what a pre-solve stores).
    if (!m_ContactDataWanted && !m_NativeReceivers)
        return;
    Collider2D* colliderA = Collider2D::FromFixture(*contact->GetFixtureA());
    Collider2D* colliderB = Collider2D::FromFixture(*contact->GetFixtureB());
    if (colliderA == nullptr || colliderB == nullptr)
        return;
    Bucket* bucket = Find(MakeKey(colliderA, colliderB));
    if (bucket == nullptr)
        return;
    ContactRecord2D& record = bucket->record;
    record.enabled = contact->IsEnabled();
    if (record.state != kContactEntered && record.state != kContactStaying && record.state != kContactSuspended)
        return;
    if (!WantsData(*bucket))
    {
        bucket->dataCurrent = false;
        return;
    }
    FillContactData(record, *contact);
    bucket->dataCurrent = true;
}

void CollisionListener2D::EndContact(b2Contact* contact)
{
    contact->SetEnabled(true);
    EndFixturePair(*contact->GetFixtureA(), *contact->GetFixtureB());
}

void CollisionListener2D::EndFixturePair(b2Fixture& fixtureA, b2Fixture& fixtureB)
{
    Collider2D* colliderA = Collider2D::FromFixture(fixtureA);
    Collider2D* colliderB = Collider2D::FromFixture(fixtureB);
    if (colliderA == nullptr || colliderB == nullptr)
        return;
    Bucket* bucket = Find(MakeKey(colliderA, colliderB));
    if (bucket == nullptr)
        return;
    ContactRecord2D& record = bucket->record;
    if (record.touchCount > 0)
        --record.touchCount;
    if (record.touchCount > 0)
        return;
    MarkChanged(*bucket);
    if (ColliderIsLive(colliderA) && ColliderIsLive(colliderB))
    {
        if (record.state == kContactDropped || record.state == kContactSuspended)
            return;
        if (!record.reported)
            Erase(*bucket);
        else
            record.state = kContactExited;
    }
    else
        record.state = kContactDropped;
}

template <typename ReportMatches>
void CollisionListener2D::DropReportsWhere(ReportMatches reportMatches)
{
    for (ContactRecord2D& report : m_Reports)
        if (reportMatches(report))
            report.state = kContactDropped;
}

template <typename BucketMatches, typename ReportMatches>
void CollisionListener2D::RemoveContactsWhere(BucketMatches bucketMatches, ReportMatches reportMatches)
{
    if (m_Used > 0)
    {
        ++m_PairTableWalks;
        for (Bucket& bucket : m_Buckets)
            if (!IsEmpty(bucket.key) && !IsDeleted(bucket.key) && bucketMatches(bucket))
                Erase(bucket);
    }
    DropReportsWhere(reportMatches);
    ShrinkIfSparse();
}

void CollisionListener2D::SetColliderContactsState(Collider2D* collider, int32_t state)
{
    // A dropped pair would only be removed silently at the next report pass, and Box2D's
    // calls treat a missing pair as they treat a dropped one: remove it now, so that the
    // collider's own removal after this finds nothing left to look for.
    if (state == kContactDropped)
    {
        RemoveColliderContacts(collider);
        return;
    }
    if (collider->m_ContactPairCount > 0)
    {
        ++m_PairTableWalks;
        for (Bucket& bucket : m_Buckets)
        {
            if (IsEmpty(bucket.key) || IsDeleted(bucket.key))
                continue;
            if ((bucket.key.first == collider || bucket.key.second == collider) && bucket.record.state != kContactDropped)
            {
                bucket.record.state = state;
                MarkChanged(bucket);
            }
        }
    }
    DropReportsWhere([collider](const ContactRecord2D& report) {
        return report.colliderA == collider || report.colliderB == collider;
    });
}

void CollisionListener2D::RemoveColliderContacts(Collider2D* collider)
{
    const auto reportNames = [collider](const ContactRecord2D& report) {
        return report.colliderA == collider || report.colliderB == collider;
    };
    if (collider->m_ContactPairCount == 0)
    {
        DropReportsWhere(reportNames);
        return;
    }
    RemoveContactsWhere([collider](const Bucket& bucket) { return bucket.key.first == collider || bucket.key.second == collider; },
                        reportNames);
}

void CollisionListener2D::RemoveRigidbodyContacts(Rigidbody2D* rigidbody, const std::vector<Collider2D*>& colliders)
{
    const auto leaving = [&colliders](const Collider2D* collider) {
        return std::find(colliders.begin(), colliders.end(), collider) != colliders.end();
    };
    const auto reportNames = [rigidbody, &leaving](const ContactRecord2D& report) {
        return report.rigidbodyA == rigidbody || report.rigidbodyB == rigidbody || leaving(report.colliderA) ||
               leaving(report.colliderB);
    };
    const bool anyPair = rigidbody->m_ContactPairCount > 0 ||
                         std::any_of(colliders.begin(), colliders.end(),
                                     [](const Collider2D* collider) { return collider->m_ContactPairCount > 0; });
    if (!anyPair)
    {
        DropReportsWhere(reportNames);
        return;
    }
    RemoveContactsWhere(
        [rigidbody, &leaving](const Bucket& bucket) {
            return bucket.record.rigidbodyA == rigidbody || bucket.record.rigidbodyB == rigidbody ||
                   leaving(bucket.key.first) || leaving(bucket.key.second);
        },
        reportNames);
}

void CollisionListener2D::RefreshReceivers()
{
    m_NativeReceivers = NativeCollisionReceiversExist();
}

bool CollisionListener2D::AnyCollisionReceiver(const ContactRecord2D& record) const
{
    return m_NativeReceivers || WantsCollision2D(record.rigidbodyA) || WantsCollision2D(record.colliderA) ||
           WantsCollision2D(record.rigidbodyB) || WantsCollision2D(record.colliderB);
}

void CollisionListener2D::ReceiversChanged()
{
    ++m_ReceiverEpoch;
    m_ContactDataWanted = true;
}

bool CollisionListener2D::WantsData(Bucket& bucket)
{
    if (m_NativeReceivers)
        return true;
    if (bucket.receiverEpoch != m_ReceiverEpoch)
    {
        bucket.wantsData = AnyCollisionReceiver(bucket.record);
        bucket.receiverEpoch = m_ReceiverEpoch;
    }
    return bucket.wantsData;
}

bool CollisionListener2D::RefillContactData(ContactRecord2D& record)
{
    if (record.colliderA == nullptr || record.colliderB == nullptr)
        return false;
    b2Contact* found = nullptr;
    for (b2Fixture* fixture : record.colliderA->GetFixtures())
    {
        for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge != nullptr; edge = edge->next)
        {
            b2Contact* contact = edge->contact;
            if (!contact->IsTouching() || (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture))
                continue;
            b2Fixture* other = contact->GetFixtureA() == fixture ? contact->GetFixtureB() : contact->GetFixtureA();
            if (Collider2D::FromFixture(*other) == record.colliderB)
                found = contact;
        }
    }
    if (found == nullptr)
        return false;
    FillContactData(record, *found);
    return true;
}

void CollisionListener2D::ReportContacts()
{
    RefreshReceivers();
    m_Reports.clear();
    bool dataWanted = false;
    // Quiet marks hold while no receiver came or went since they were given.
    const bool quietHolds = m_QuietEpoch == m_ReceiverEpoch && !m_NativeReceivers;
    m_QuietEpoch = m_ReceiverEpoch;
    for (size_t index = 0; index < m_Buckets.size(); ++index)
    {
        if (m_Live[index] == kFree || (m_Live[index] == kQuiet && quietHolds))
            continue;
        Bucket& bucket = m_Buckets[index];
        ContactRecord2D& record = bucket.record;
        // Trigger messages reach components that no message mask names, so every trigger
        // report is delivered; a collision report only where some target receives it.
        const bool wanted = WantsData(bucket);
        const bool delivered = record.isTriggerPair || wanted;
        if (!record.isTriggerPair)
        {
            if (!wanted)
                bucket.dataCurrent = false;
            else if (!bucket.dataCurrent && (record.state == kContactEntered || record.state == kContactStaying))
                bucket.dataCurrent = RefillContactData(record);
        }
        switch (record.state)
        {
        case kContactEntered:
            record.reported = true;
            if (delivered)
                m_Reports.push_back(record);
            record.state = kContactStaying;
            dataWanted = dataWanted || wanted;
            m_Live[index] = delivered ? kLive : kQuiet;
            break;
        case kContactStaying:
            record.reported = true;
            if (delivered && !(record.rigidbodyA != nullptr && record.rigidbodyB != nullptr &&
                               record.rigidbodyA->IsBodyAsleep() && record.rigidbodyB->IsBodyAsleep()))
                m_Reports.push_back(record);
            dataWanted = dataWanted || wanted;
            m_Live[index] = delivered ? kLive : kQuiet;
            break;
        case kContactSuspended:
            record.state = kContactExited;
            if (delivered)
                m_Reports.push_back(record);
            Erase(bucket);
            break;
        case kContactExited:
            if (delivered)
                m_Reports.push_back(record);
            Erase(bucket);
            break;
        default:
            Erase(bucket);
            break;
        }
    }
    // Reactions below may add receivers; ReceiversChanged then sets it again.
    m_ContactDataWanted = dataWanted;
    ShrinkIfSparse();
    m_Reporting = true;
    // Reactions may drop later reports, never add any: indices stay valid.
    for (size_t i = 0; i < m_Reports.size(); ++i)
        DeliverReport(m_Reports[i]);
    m_Reporting = false;
    m_Reports.clear();
    ShrinkIfSparse();
}

void CollisionListener2D::DeliverReport(ContactRecord2D& report)
{
    const bool stopOnChange = GetPhysics2DSettingsValues().changeStopsCallbacks;
    const int32_t state = report.state;
    const MessageIdentifier* message;
    if (report.isTriggerPair)
        message = state == kContactEntered ? &kTriggerEnter2D : (state == kContactExited ? &kTriggerExit2D : &kTriggerStay2D);
    else
        message = state == kContactEntered ? &kCollisionEnter2D
                                           : (state == kContactExited ? &kCollisionExit2D : &kCollisionStay2D);

    Orvex::GameObject* targets[4] = {nullptr, nullptr, nullptr, nullptr};
    if (report.rigidbodyA != nullptr)
        targets[0] = report.rigidbodyA->GetGameObjectPtr();
    if (report.colliderA != nullptr &&
        (report.rigidbodyA == nullptr || report.rigidbodyA->GetGameObjectPtr() != report.colliderA->GetGameObjectPtr()))
        targets[1] = report.colliderA->GetGameObjectPtr();
    if (report.rigidbodyB != nullptr)
        targets[2] = report.rigidbodyB->GetGameObjectPtr();
    if (report.colliderB != nullptr &&
        (report.rigidbodyB == nullptr || report.rigidbodyB->GetGameObjectPtr() != report.colliderB->GetGameObjectPtr()))
        targets[3] = report.colliderB->GetGameObjectPtr();

    for (int target = 0; target < 4; ++target)
    {
        MessageData data;
        if (report.isTriggerPair)
            data.SetPointer(53, target < 2 ? report.colliderB : report.colliderA);
        else
        {
            if (target == 0)
                report.sideA = true;
            else if (target == 2)
                report.sideA = false;
            data.SetPointer(kMessageParamCollision2D, &report);
        }
        SendToGameObject(targets[target], *message, data);
        if (target < 3 && stopOnChange && report.state == kContactDropped)
            return;
    }
}
