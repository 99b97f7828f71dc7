#include <algorithm>
#include <cmath>
#include <thread>
#include "Platform/Physics3D/Physics3D.h"
#include "Platform/Physics3D/Physics3DInternal.h"
#include "Platform/Physics3D/ScenePending.h"

namespace Physics3D
{
namespace
{
uint32_t AttributesOf(const Shape& shape)
{
    uint32_t attributes = 0;
    const RigidActor* actor = shape.GetActor();
    if (actor != nullptr && actor->IsDynamic())
    {
        attributes |= kAttributeRigidDynamic;
        if ((actor->GetRigidBodyFlags() & kRigidBodyKinematic) != 0)
            attributes |= kAttributeKinematic;
    }
    if ((shape.GetFlags() & kShapeTrigger) != 0)
        attributes |= kAttributeTrigger;
    return attributes;
}

bool Finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The events of this step from the touching pairs: found, persists, lost.
void DiffPairs(Scene::Pending& pending)
{
    PairTable& contactNow = pending.contactNow;
    PairTable& triggerNow = pending.triggerNow;
    contactNow.clear();
    triggerNow.clear();
    for (size_t t = 0; t < pending.touchingCount; ++t)
    {
        TouchingPair& touching = pending.touching[t];
        const ShapePairKey key(touching.shapes[0], touching.shapes[1]);
        PairTable& now = touching.trigger ? triggerNow : contactNow;
        if (!touching.kept)
            continue;
        const uint32_t pairFlags = touching.pairFlags;
        const bool found = !touching.touchedBefore;
        now.push_back(PairEntry{key, pairFlags});
        const uint32_t event = found ? kPairNotifyTouchFound : kPairNotifyTouchPersists;
        if ((pairFlags & event) == 0)
            continue;
        if (touching.trigger)
        {
            TriggerPair pair;
            pair.triggerShape = key.first;
            pair.otherShape = key.second;
            pair.status = event;
            pending.triggers.push_back(pair);
        }
        else
        {
            Scene::ScriptedContact contact;
            contact.header.actors[0] = key.first->GetActor();
            contact.header.actors[1] = key.second->GetActor();
            contact.pair.shapes[0] = key.first;
            contact.pair.shapes[1] = key.second;
            contact.pair.events = event;
            if ((pairFlags & kPairNotifyContactPoints) != 0)
            {
                contact.points = std::move(touching.points);
                contact.pair.flags |= kContactPairHasImpulses;
            }
            pending.contacts.push_back(std::move(contact));
        }
    }
    for (int trigger = 0; trigger < 2; ++trigger)
    {
        PairTable& before = trigger ? pending.triggerPairs : pending.contactPairs;
        PairTable& now = trigger ? triggerNow : contactNow;
        std::sort(now.begin(), now.end());
        // Lost: in the old table, not in the new one; both are sorted.
        size_t n = 0;
        for (const PairEntry& entry : before)
        {
            while (n < now.size() && now[n].key < entry.key)
                ++n;
            if ((n < now.size() && now[n].key == entry.key) || (entry.flags & kPairNotifyTouchLost) == 0)
                continue;
            if (trigger)
            {
                TriggerPair pair;
                pair.triggerShape = entry.key.first;
                pair.otherShape = entry.key.second;
                pair.status = kPairNotifyTouchLost;
                pending.triggers.push_back(pair);
            }
            else
            {
                Scene::ScriptedContact contact;
                contact.header.actors[0] = entry.key.first->GetActor();
                contact.header.actors[1] = entry.key.second->GetActor();
                contact.pair.shapes[0] = entry.key.first;
                contact.pair.shapes[1] = entry.key.second;
                contact.pair.events = kPairNotifyTouchLost;
                pending.contacts.push_back(std::move(contact));
            }
        }
        before.swap(now);
    }
    for (size_t t = 0; t < pending.touchingCount; ++t)
        pending.touching[t].points.clear();
    pending.touchingCount = 0;
    pending.touchingIndex.clear();
}
} // namespace

void ClassifyTouchingPair(const Scene& scene, const PairTable& before, TouchingPair& pair)
{
    if (const PairEntry* old = FindPair(before, ShapePairKey(pair.shapes[0], pair.shapes[1])))
    {
        pair.touchedBefore = true;
        pair.kept = true;
        pair.pairFlags = old->flags;
        return;
    }
    pair.touchedBefore = false;
    pair.kept = EvaluatePairFilter(scene, *pair.shapes[0], *pair.shapes[1], pair.pairFlags) == kFilterKeep;
}

const PairEntry* FindPair(const PairTable& table, const ShapePairKey& key)
{
    const auto found = std::lower_bound(table.begin(), table.end(), key,
                                        [](const PairEntry& entry, const ShapePairKey& k) { return entry.key < k; });
    return found != table.end() && found->key == key ? &*found : nullptr;
}

uint32_t EvaluatePairFilter(const Scene& scene, const Shape& a, const Shape& b, uint32_t& pairFlags)
{
    pairFlags = kPairSolveContact | kPairDetectDiscreteContact;
    const SimulationFilterShader shader = scene.GetDesc().filterShader;
    if (shader == nullptr)
        return kFilterKeep;
    return shader(AttributesOf(a), a.GetSimulationFilterData(), AttributesOf(b), b.GetSimulationFilterData(),
                  pairFlags);
}

void StepTask::Run()
{
    scene->Step(elapsed);
}

SceneDesc::SceneDesc(const TolerancesScale& tolerances)
    : scale(tolerances), bounceThresholdVelocity(0.2f * tolerances.speed),
      frictionOffsetThreshold(0.04f * tolerances.length), contactCorrelationDistance(0.025f * tolerances.length),
      meshContactMargin(0.01f * tolerances.length)
{
}

bool SceneDesc::IsValid() const
{
    return Finite(gravity) && cpuDispatcher != nullptr && filterShader != nullptr && bounceThresholdVelocity > 0.0f &&
           scale.length > 0.0f && scale.speed > 0.0f;
}

Scene::Scene(Physics& physics, const SceneDesc& desc) : m_Physics(&physics), m_Desc(desc), m_Pending(new Pending())
{
    if (physics.GetBackend() == kBackendBullet)
        m_Bullet = BulletAccess::CreateScene(*this);
}

Scene::~Scene()
{
    while (!m_Actors.empty())
        m_Actors.back()->Release();
    if (m_Bullet != nullptr)
        BulletAccess::DestroyScene(*this);
    delete m_Pending;
}

void Scene::Release()
{
    FetchResults(true);
    delete this;
}

void Scene::SetGravity(const Vec3& gravity)
{
    if (!Finite(gravity))
        return;
    m_Desc.gravity = gravity;
    const float values[3] = {gravity.x, gravity.y, gravity.z};
    m_Physics->Record("setGravity", this, values, 3);
}

void Scene::AddActor(RigidActor& actor)
{
    if (actor.m_Scene != nullptr || IsSimulating())
    {
        ReportError(kErrorInvalidOperation, "Scene::AddActor: the actor is in a scene or the scene is simulating",
                    __FILE__, __LINE__);
        return;
    }
    actor.m_Scene = this;
    actor.m_Changes = ~0u;
    m_Actors.push_back(&actor);
    m_Physics->Record("addActor", &actor, nullptr, 0, actor.GetType());
    if (m_Bullet != nullptr)
        BulletAccess::AddActor(*this, actor);
}

void Scene::RemoveActor(RigidActor& actor, bool wakeOnLostTouch)
{
    if (actor.m_Scene != this)
        return;
    for (Shape* shape : actor.m_Shapes)
        ShapeRemoved(*shape);
    if (m_Bullet != nullptr)
        BulletAccess::RemoveActor(*this, actor);
    m_Actors.erase(std::remove(m_Actors.begin(), m_Actors.end(), &actor), m_Actors.end());
    actor.m_Scene = nullptr;
    actor.m_HasKinematicTarget = false;
    m_Physics->Record("removeActor", &actor, nullptr, 0, wakeOnLostTouch);
}

void Scene::ShapeRemoved(Shape& shape)
{
    for (int trigger = 0; trigger < 2; ++trigger)
    {
        PairTable& pairs = trigger ? m_Pending->triggerPairs : m_Pending->contactPairs;
        for (PairTable::iterator it = pairs.begin(); it != pairs.end();)
        {
            if (it->key.first != &shape && it->key.second != &shape)
            {
                ++it;
                continue;
            }
            const uint16_t flags = it->key.first == &shape ? kContactPairRemovedShape0 : kContactPairRemovedShape1;
            // The removed shape's address stays as a key only: the flag says not to use it.
            if (trigger)
            {
                TriggerPair pair;
                pair.triggerShape = it->key.first;
                pair.otherShape = it->key.second;
                pair.status = kPairNotifyTouchLost;
                pair.flags = flags;
                m_Pending->triggers.push_back(pair);
            }
            else
            {
                ScriptedContact contact;
                contact.pair.shapes[0] = it->key.first;
                contact.pair.shapes[1] = it->key.second;
                contact.pair.events = kPairNotifyTouchLost;
                contact.pair.flags = flags;
                m_Pending->contacts.push_back(std::move(contact));
            }
            it = pairs.erase(it);
        }
    }
}

uint32_t Scene::GetNbActors(ActorType type) const
{
    uint32_t count = 0;
    for (const RigidActor* actor : m_Actors)
        count += actor->GetType() == type ? 1 : 0;
    return count;
}

bool Scene::IsSimulating() const
{
    return m_Pending->running.load(std::memory_order_acquire);
}

bool Scene::Simulate(float elapsedTime, LightTask* completionTask, void*, uint32_t, bool)
{
    if (IsSimulating() || !(elapsedTime > 0.0f) || !std::isfinite(elapsedTime))
    {
        ReportError(kErrorInvalidOperation, "Scene::Simulate: a step is running or the time is not positive", __FILE__,
                    __LINE__);
        return false;
    }
    m_Physics->Record("simulate", this, &elapsedTime, 1);
    m_Pending->running.store(true, std::memory_order_release);
    m_Pending->finished.store(false, std::memory_order_release);
    m_Pending->task.scene = this;
    m_Pending->task.elapsed = elapsedTime;
    m_Pending->task.SetContinuation(*m_Desc.cpuDispatcher, completionTask);
    m_Pending->task.RemoveReference();
    return true;
}

void Scene::Step(float elapsedTime)
{
    if (m_Bullet != nullptr)
        BulletAccess::Step(*this, elapsedTime);
    DiffPairs(*m_Pending);
    Pending& p = *m_Pending;
    for (ScriptedContact& contact : p.scriptedContacts)
        p.contacts.push_back(std::move(contact));
    p.triggers.insert(p.triggers.end(), p.scriptedTriggers.begin(), p.scriptedTriggers.end());
    p.broken.insert(p.broken.end(), p.scriptedBroken.begin(), p.scriptedBroken.end());
    p.scriptedContacts.clear();
    p.scriptedTriggers.clear();
    p.scriptedBroken.clear();
    p.finished.store(true, std::memory_order_release);
}

bool Scene::FetchResults(bool block)
{
    if (!IsSimulating())
        return true;
    while (!m_Pending->finished.load(std::memory_order_acquire))
    {
        if (!block)
            return false;
        std::this_thread::yield();
    }
    m_Pending->running.store(false, std::memory_order_release);
    m_Physics->Record("fetchResults", this);
    Pending& p = *m_Pending;
    SimulationEventCallback* callback = m_Desc.simulationEventCallback;
    if (callback != nullptr)
    {
        if (!p.broken.empty())
            callback->OnConstraintBreak(p.broken.data(), uint32_t(p.broken.size()));
        for (ScriptedContact& contact : p.contacts)
        {
            contact.pair.points = contact.points.data();
            contact.pair.pointCount = uint32_t(contact.points.size());
            callback->OnContact(contact.header, &contact.pair, 1);
        }
        if (!p.triggers.empty())
            callback->OnTrigger(p.triggers.data(), uint32_t(p.triggers.size()));
    }
    p.broken.clear();
    p.contacts.clear();
    p.triggers.clear();
    return true;
}

void Scene::ScriptContact(const ScriptedContact& contact)
{
    m_Pending->scriptedContacts.push_back(contact);
}

void Scene::ScriptTrigger(const TriggerPair& pair)
{
    m_Pending->scriptedTriggers.push_back(pair);
}

void Scene::ScriptBrokenConstraint(void* externalReference)
{
    BrokenConstraint broken;
    broken.externalReference = externalReference;
    m_Pending->scriptedBroken.push_back(broken);
}

namespace
{
template <class Hit> bool Deliver(HitCallback<Hit>& hits, const Hit& hit, QueryHitType type, bool& stopped)
{
    if (type == kHitBlock)
    {
        hits.block = hit;
        hits.hasBlock = true;
        return true;
    }
    if (hits.maxTouches == 0 || hits.touches == nullptr)
        return false;
    if (hits.touchCount == hits.maxTouches)
    {
        if (!hits.ProcessTouches(hits.touches, hits.touchCount))
        {
            stopped = true;
            return false;
        }
        hits.touchCount = 0;
    }
    hits.touches[hits.touchCount++] = hit;
    return true;
}

bool Overlaps(const Bounds3& a, const Bounds3& b)
{
    return a.minimum.x <= b.maximum.x && a.maximum.x >= b.minimum.x && a.minimum.y <= b.maximum.y &&
           a.maximum.y >= b.minimum.y && a.minimum.z <= b.maximum.z && a.maximum.z >= b.minimum.z;
}

bool ActorWanted(const RigidActor& actor, uint32_t queryFlags)
{
    return (actor.IsDynamic() ? (queryFlags & kQueryDynamic) : (queryFlags & kQueryStatic)) != 0;
}

} // namespace

template <typename Visit>
void Scene::ForEachQueryShape(const QueryFilterData& filterData, QueryFilterCallback* filter, QueryHitType defaultType,
                              Visit visit) const
{
    for (RigidActor* actor : m_Actors)
    {
        if (!ActorWanted(*actor, filterData.flags))
            continue;
        for (Shape* shape : actor->m_Shapes)
        {
            if ((shape->GetFlags() & kShapeSceneQuery) == 0)
                continue;
            uint32_t hitFlags = 0;
            QueryHitType type = defaultType;
            if ((filterData.flags & kQueryPreFilter) != 0 && filter != nullptr)
                type = filter->PreFilter(filterData.data, *shape, *actor, hitFlags);
            if (type != kHitNone && !visit(*actor, *shape, type))
                return;
        }
    }
}

bool Scene::Raycast(const Vec3& origin, const Vec3& unitDirection, float distance, RaycastCallbackBase& hits,
                    uint32_t, const QueryFilterData& filterData, QueryFilterCallback* filter) const
{
    hits.hasBlock = false;
    hits.touchCount = 0;
    if (!Finite(origin) || !Finite(unitDirection) || !(distance > 0.0f))
        return false;
    float limit = distance;
    std::vector<RaycastHit> touches;
    bool stopped = false;
    ForEachQueryShape(filterData, filter, kHitBlock, [&](RigidActor& actor, Shape& shape, QueryHitType type) {
        RaycastHit hit;
        if (!RaycastGeometry(origin, unitDirection, limit, shape.GetGeometry(), Multiply(actor.m_Pose, shape.GetLocalPose()),
                             hit))
            return true;
        hit.shape = &shape;
        hit.actor = &actor;
        if ((filterData.flags & kQueryPostFilter) != 0 && filter != nullptr)
            type = filter->PostFilter(filterData.data, hit);
        if (type == kHitBlock)
        {
            limit = hit.distance;
            hits.block = hit;
            hits.hasBlock = true;
        }
        else if (type != kHitNone)
            touches.push_back(hit);
        return true;
    });
    // Touches beyond the blocking hit are not reported.
    for (const RaycastHit& hit : touches)
        if ((!hits.hasBlock || hit.distance <= limit) && !stopped)
            Deliver(hits, hit, kHitTouch, stopped);
    if (!stopped && hits.touchCount != 0 && hits.ProcessTouches(hits.touches, hits.touchCount))
        hits.touchCount = 0;
    hits.FinalizeQuery();
    return hits.hasBlock || !touches.empty();
}

bool Scene::Overlap(const Geometry& box, const Pose& pose, OverlapCallbackBase& hits, const QueryFilterData& filterData,
                    QueryFilterCallback* filter) const
{
    hits.hasBlock = false;
    hits.touchCount = 0;
    if (!box.IsValid())
        return false;
    const Bounds3 query = GeometryWorldBounds(box, pose, 1.0f);
    bool any = false, stopped = false, ended = false;
    ForEachQueryShape(filterData, filter, kHitTouch, [&](RigidActor& actor, Shape& shape, QueryHitType type) {
        const Bounds3 bounds =
            GeometryWorldBounds(shape.GetGeometry(), Multiply(actor.m_Pose, shape.GetLocalPose()), 1.0f);
        if (!Overlaps(query, bounds))
            return true;
        OverlapHit hit{&shape, &actor};
        any = true;
        // A full buffer without a touch handler ends the query.
        ended = !Deliver(hits, hit, type, stopped) || stopped;
        return !ended;
    });
    if (ended)
        return any;
    hits.FinalizeQuery();
    return any;
}
} // namespace Physics3D
