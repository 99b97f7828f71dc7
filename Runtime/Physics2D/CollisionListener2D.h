#pragma once
// The engine's Box2D contact listener: folds Box2D's begin, pre-solve and end calls into
// one record per pair of colliders, and after each step turns the records into the 2D
// collision and trigger messages.
#include <cstddef>
#include <cstdint>
#include <vector>
#include <box2d/b2_world_callbacks.h>
#include "Runtime/Physics2D/ContactRecord2D.h"

class b2Fixture;
class Collider2D;
class Rigidbody2D;

struct ColliderPairKey
{
    Collider2D* first = nullptr;
    Collider2D* second = nullptr;
    bool operator==(const ColliderPairKey& other) const { return first == other.first && second == other.second; }
};

class CollisionListener2D : public b2ContactListener
{
public:
    CollisionListener2D();
    ~CollisionListener2D() override;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // The same steps for pairs found by the engine's own passes.
    void BeginFixturePair(b2Fixture& fixtureA, b2Fixture& fixtureB, bool enabled);
    void EndFixturePair(b2Fixture& fixtureA, b2Fixture& fixtureB);

    void ReportContacts();
    // A game object of some 2D collider or rigid body changed which messages it receives:
    // every pair asks its targets again before its contact data is skipped.
    void ReceiversChanged();
    // Learns whether components other than scripts receive 2D collision messages; without
    // such receivers a collision report goes only where a message mask asks for it. Before
    // each world step.
    void RefreshReceivers();

    // A collider that names no pair costs no walk of the pair table in these three.
    void SetColliderContactsState(Collider2D* collider, int32_t state);
    void RemoveColliderContacts(Collider2D* collider);
    // Removes the pairs of the rigid body and those of the colliders whose fixtures leave its
    // body with it, in one walk of the pair table.
    void RemoveRigidbodyContacts(Rigidbody2D* rigidbody, const std::vector<Collider2D*>& colliders);

    size_t GetPairCount() const { return m_Used; }
    size_t GetBucketCount() const { return m_Buckets.size(); }
    // Walks of the whole pair table made to find the pairs of a collider or rigid body.
    size_t GetPairTableWalkCount() const { return m_PairTableWalks; }
    // The record of a pair, or null.
    const ContactRecord2D* FindRecord(Collider2D* a, Collider2D* b) const;

    static uint32_t HashKey(uint32_t firstID, uint32_t secondID);

private:
    struct Bucket
    {
        ColliderPairKey key;
        ContactRecord2D record;
        // Whether a target of the pair receives collision messages, as last asked at
        // receiverEpoch.
        bool wantsData = false;
        // The contact data in the record is as the last pre-solve left it; false once a
        // pre-solve skipped it.
        bool dataCurrent = false;
        uint32_t receiverEpoch = 0;
    };
    static ColliderPairKey MakeKey(Collider2D* colliderA, Collider2D* colliderB);
    static bool IsEmpty(const ColliderPairKey& key);
    static bool IsDeleted(const ColliderPairKey& key);
    Bucket* Find(const ColliderPairKey& key);
    const Bucket* Find(const ColliderPairKey& key) const;
    Bucket& Insert(const ColliderPairKey& key);
    // Stores the key in its free bucket; the table has room.
    Bucket& Place(const ColliderPairKey& key);
    void Erase(Bucket& bucket);
    // Adds delta to the pair counts of the record's rigid bodies.
    static void CountBodies(const ContactRecord2D& record, int delta);
    // The pair's state changed outside the report pass: the pass reads it again.
    void MarkChanged(Bucket& bucket);
    void Resize(size_t bucketCount);
    void ShrinkIfSparse();
    void DeliverReport(ContactRecord2D& report);
    // Whether any game object a collision report goes to can receive it: a report nobody
    // receives needs neither its contact data nor its delivery.
    bool AnyCollisionReceiver(const ContactRecord2D& record) const;
    // The same through the bucket's cached answer, asked again after ReceiversChanged.
    bool WantsData(Bucket& bucket);
    // Fills the record's contact data from a touching Box2D contact of the pair, for a pair
    // whose data was skipped while nobody received it; false when none touches.
    bool RefillContactData(ContactRecord2D& record);
    // Erases the live pairs whose bucket matches; marks the pending reports that match as dropped.
    template <typename BucketMatches, typename ReportMatches>
    void RemoveContactsWhere(BucketMatches bucketMatches, ReportMatches reportMatches);
    template <typename ReportMatches>
    void DropReportsWhere(ReportMatches reportMatches);

    std::vector<Bucket> m_Buckets;
    // Parallel to m_Buckets: kFree, kLive where a pair is stored, kQuiet for a pair that
    // stays touching with nobody to hear of it; the report pass reads no other bucket.
    enum : uint8_t
    {
        kFree = 0,
        kLive = 1,
        kQuiet = 2,
    };
    std::vector<uint8_t> m_Live;
    // The receiver epoch the kQuiet marks were given at.
    uint32_t m_QuietEpoch = 0;
    size_t m_Used;
    size_t m_Deleted;
    std::vector<ContactRecord2D> m_Reports;
    size_t m_PairTableWalks = 0;
    bool m_Reporting;
    // Components other than scripts receive 2D collision messages (RefreshReceivers).
    bool m_NativeReceivers = true;
    // Some pair may want contact data in the coming step; when false, pre-solves skip the
    // pair lookup altogether.
    bool m_ContactDataWanted = true;
    uint32_t m_ReceiverEpoch = 1;
};
