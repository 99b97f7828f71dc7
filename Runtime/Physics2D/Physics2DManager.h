#pragma once
// The engine's 2D physics manager: steps the world once per fixed step, writes the poses of
// awake rigid bodies back into their transforms (parents first), smooths interpolating
// bodies between steps, owns the ignored collider pairs and answers the 2D queries.
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Physics2D/Physics2DBodyLinks.h"
#include "Runtime/Physics2D/RaycastHit2D.h"

class b2Body;
class b2World;
class Collider2D;
class Rigidbody2D;

class Physics2DManager : public IPhysics2D
{
public:
    static constexpr int kDepthListCount = 64;

    Physics2DManager();
    ~Physics2DManager() override;

    void Simulate() override;
    void Interpolate() override;
    void CreateCollision2D(const void* contactRecord, Ref<ScriptingObject>& result) override;
    bool GetRayIntersection(const Ray2DQuery& ray, float distance, int layerMask, RaycastHit2D& hit) override;
    Orvex::GameObject* GetHitGameObject(const RaycastHit2D& hit) override;

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);

    bool IsPairIgnored(const Collider2D* a, const Collider2D* b) const;
    void RemoveIgnoredPairs(const Collider2D* collider);

    // Whether colliders and rigid bodies act on "OnTransformChanged" now: false while the
    // manager writes poses into transforms.
    bool GetColliderTransformMessages() const { return m_TransformMessagesEnabled; }
    void SetColliderTransformMessages(bool enabled) { m_TransformMessagesEnabled = enabled; }
    bool GetRigidbodyTransformMessages() const { return m_RigidbodyTransformMessagesEnabled; }

    // Queries; each writes at most capacity hits and answers how many it wrote.
    int Linecast(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth, float maxDepth,
                 RaycastHit2D* results, int capacity);
    int Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask, float minDepth,
                float maxDepth, RaycastHit2D* results, int capacity);
    int GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                              RaycastHit2D* results, int capacity);
    Collider2D* OverlapPoint(const Vector2f& point, int layerMask, float minDepth, float maxDepth);
    int OverlapPointAll(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& colliders);

    // Steps taken, for the tests' tables.
    int GetStepCount() const { return m_StepCount; }

private:
    void WriteBack(Rigidbody2D& body);
    // Clamps the awake dynamic bodies' speeds and gathers the enabled kinematic bodies.
    void ClampSpeedsAndFindKinematic(b2World& world);
    void RunSleepPass(float timeStep);
    void SegmentQuery(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth, float maxDepth,
                      std::vector<RaycastHit2D>& hits);
    void PointQuery(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                    std::vector<Collider2D*>& colliders);

    std::set<std::pair<int32_t, int32_t>> m_IgnoredPairs;
    Physics2DList m_BodiesByDepth[kDepthListCount];
    Physics2DList m_Interpolated;
    std::vector<int> m_ColliderClasses;
    bool m_TransformMessagesEnabled;
    bool m_RigidbodyTransformMessagesEnabled;
    bool m_ListsDirty;
    int m_StepCount;
    std::unordered_map<b2Body*, float> m_RestTimes;
    std::vector<b2Body*> m_Kinematic;
};

// The registered manager, or null.
Physics2DManager* GetPhysics2DManagerPtr();
