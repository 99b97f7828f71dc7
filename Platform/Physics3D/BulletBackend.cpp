// The Bullet mirror of a scene. Every actor in the scene has a rigid body over a compound
// of its simulation shapes, or over its one shape when that sits at the centre of mass
// (static actors: mass 0); each trigger shape is a collision
// object of its own that follows its actor. Changes made between steps are taken over at
// the start of the next step; poses, velocities and sleep are read back at its end, and
// the touching pairs come from the contact manifolds.
#include <algorithm>
#include <cmath>
#include <cstring>
#include "BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h"
#include "BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h"
#include "BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h"
#include "BulletCollision/CollisionDispatch/btManifoldResult.h"
#include "BulletCollision/CollisionShapes/btCompoundShape.h"
#include "btBulletDynamicsCommon.h"
#include "Platform/Physics3D/BulletConversion.h"
#include "Platform/Physics3D/Physics3D.h"
#include "Platform/Physics3D/Physics3DInternal.h"
#include "Platform/Physics3D/ScenePending.h"

extern btScalar gDeactivationTime;

namespace Physics3D
{
namespace
{
// What a Bullet collision object stands for.
struct ObjectRef
{
    RigidActor* actor = nullptr;
    // A trigger object: its one shape; null for the actor's body.
    Shape* trigger = nullptr;
    // The body's layer shapes by child (BulletBody::childShapes), so that the contact pairs
    // are found without going through the actor; null for a trigger.
    const std::vector<Shape*>* children = nullptr;
};

Shape* ShapeOf(const btCollisionShape* shape)
{
    return shape != nullptr ? static_cast<Shape*>(shape->getUserPointer()) : nullptr;
}

bool ShapesCollide(const Shape& a, const Shape& b)
{
    if (a.GetActor() == b.GetActor() || a.GetActor() == nullptr || a.GetActor()->GetScene() == nullptr)
        return false;
    uint32_t flags = 0;
    return EvaluatePairFilter(*a.GetActor()->GetScene(), a, b, flags) == kFilterKeep;
}

bool ChildPairCallback(const btCollisionShape* shape0, const btCollisionShape* shape1)
{
    const Shape* a = ShapeOf(shape0);
    const Shape* b = ShapeOf(shape1);
    // The other side is a whole compound: its children are tested one by one.
    if (a == nullptr || b == nullptr)
        return true;
    return ShapesCollide(*a, *b);
}

// The pair holds the two shapes, in either order.
bool SamePair(const TouchingPair& pair, const Shape* a, const Shape* b)
{
    return (pair.shapes[0] == a && pair.shapes[1] == b) || (pair.shapes[0] == b && pair.shapes[1] == a);
}

CombineMode Stronger(CombineMode a, CombineMode b)
{
    return a > b ? a : b;
}

float Combine(CombineMode mode, float a, float b)
{
    switch (mode)
    {
    case kCombineMin:
        return std::min(a, b);
    case kCombineMultiply:
        return a * b;
    case kCombineMax:
        return std::max(a, b);
    default:
        return 0.5f * (a + b);
    }
}

// Combine modes of the two materials and the scene's bounce threshold.
bool ContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int, const btCollisionObjectWrapper* wrap1,
                  int, int)
{
    const Shape* a = ShapeOf(wrap0->getCollisionShape());
    const Shape* b = ShapeOf(wrap1->getCollisionShape());
    if (a == nullptr || b == nullptr || a->GetMaterial() == nullptr || b->GetMaterial() == nullptr)
        return true;
    const Material& ma = *a->GetMaterial();
    const Material& mb = *b->GetMaterial();
    float friction = Combine(Stronger(ma.GetFrictionCombineMode(), mb.GetFrictionCombineMode()), ma.GetDynamicFriction(),
                             mb.GetDynamicFriction());
    if (((ma.GetFlags() | mb.GetFlags()) & kMaterialDisableFriction) != 0)
        friction = 0.0f;
    float restitution = Combine(Stronger(ma.GetRestitutionCombineMode(), mb.GetRestitutionCombineMode()),
                                ma.GetRestitution(), mb.GetRestitution());
    // A restitution of +0 stays what the bounce threshold would make it.
    if (restitution == 0.0f && !std::signbit(restitution))
    {
        point.m_combinedFriction = friction;
        point.m_combinedRestitution = restitution;
        return true;
    }
    const btRigidBody* body0 = btRigidBody::upcast(wrap0->getCollisionObject());
    const btRigidBody* body1 = btRigidBody::upcast(wrap1->getCollisionObject());
    btVector3 relative(0, 0, 0);
    if (body0 != nullptr)
        relative += body0->getVelocityInLocalPoint(point.getPositionWorldOnA() - body0->getCenterOfMassPosition());
    if (body1 != nullptr)
        relative -= body1->getVelocityInLocalPoint(point.getPositionWorldOnB() - body1->getCenterOfMassPosition());
    const Scene* scene = a->GetActor() != nullptr ? a->GetActor()->GetScene() : nullptr;
    if (scene != nullptr && std::fabs(relative.dot(point.m_normalWorldOnB)) < scene->GetBounceThresholdVelocity())
        restitution = 0.0f;
    point.m_combinedFriction = friction;
    point.m_combinedRestitution = restitution;
    return true;
}

struct FilterCallback : public btOverlapFilterCallback
{
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
            (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
            return false;
        const btCollisionObject* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const btCollisionObject* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const ObjectRef* ref0 = static_cast<const ObjectRef*>(object0->getUserPointer());
        const ObjectRef* ref1 = static_cast<const ObjectRef*>(object1->getUserPointer());
        if (ref0 == nullptr || ref1 == nullptr || ref0->actor == ref1->actor)
            return false;
        if (ref0->trigger != nullptr && ref1->trigger != nullptr)
            return false;
        // Some pair of the two objects' shapes is kept by the filter.
        Shape* const* shapes0 = ref0->trigger != nullptr ? &ref0->trigger : nullptr;
        Shape* const* shapes1 = ref1->trigger != nullptr ? &ref1->trigger : nullptr;
        Shape* buffer0[64];
        Shape* buffer1[64];
        uint32_t count0 = 1, count1 = 1;
        if (shapes0 == nullptr)
        {
            count0 = ref0->actor->GetShapes(buffer0, 64);
            shapes0 = buffer0;
        }
        if (shapes1 == nullptr)
        {
            count1 = ref1->actor->GetShapes(buffer1, 64);
            shapes1 = buffer1;
        }
        for (uint32_t i = 0; i < count0; ++i)
        {
            if (ref0->trigger == nullptr && (shapes0[i]->GetFlags() & kShapeSimulation) == 0)
                continue;
            for (uint32_t j = 0; j < count1; ++j)
            {
                if (ref1->trigger == nullptr && (shapes1[j]->GetFlags() & kShapeSimulation) == 0)
                    continue;
                if (ShapesCollide(*shapes0[i], *shapes1[j]))
                    return true;
            }
        }
        return false;
    }
};

struct TriggerObject
{
    btCollisionObject* object;
    btCollisionShape* shape;
    ObjectRef ref;
};
} // namespace

struct BulletScene
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    FilterCallback filter;
};

struct BulletBody
{
    btCompoundShape compound{true, 0};
    btRigidBody* body = nullptr;
    ObjectRef ref;
    bool inWorld = false;
    // Children of the compound, in order, and the layer shape of each.
    std::vector<btCollisionShape*> children;
    std::vector<Shape*> childShapes;
    std::vector<TriggerObject> triggers;
    // What the last step gave the body of the actor's drag, sleep threshold and gravity, so
    // that a step gives them again only when they changed; not valid after a rebuild.
    struct Settings
    {
        bool valid = false;
        bool noGravity = false;
        float linearDamping = 0.0f, angularDamping = 0.0f, sleepThreshold = 0.0f;
        btVector3 gravity{0, 0, 0};
    } applied;
};

namespace
{
bool IsKinematic(const RigidActor& actor)
{
    return actor.IsDynamic() && (actor.GetRigidBodyFlags() & kRigidBodyKinematic) != 0;
}

bool Simulated(const RigidActor& actor)
{
    return actor.IsDynamic() && !IsKinematic(actor);
}

void RemoveFromWorld(btDiscreteDynamicsWorld& world, BulletBody& mirror)
{
    if (mirror.inWorld)
        world.removeRigidBody(mirror.body);
    mirror.inWorld = false;
    for (TriggerObject& trigger : mirror.triggers)
    {
        world.removeCollisionObject(trigger.object);
        delete trigger.object;
        DeleteBulletShape(trigger.shape);
    }
    mirror.triggers.clear();
}

void ClearChildren(BulletBody& mirror)
{
    while (mirror.compound.getNumChildShapes() != 0)
        mirror.compound.removeChildShapeByIndex(mirror.compound.getNumChildShapes() - 1);
    for (btCollisionShape* child : mirror.children)
        DeleteBulletShape(child);
    mirror.children.clear();
    mirror.childShapes.clear();
}

int GroupOf(const RigidActor& actor)
{
    return Simulated(actor) ? btBroadphaseProxy::DefaultFilter
                            : (actor.IsDynamic() ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter);
}

int MaskOf(const RigidActor& actor)
{
    // Static and kinematic objects meet only simulated ones, as in the kit.
    return Simulated(actor) ? btBroadphaseProxy::AllFilter
                            : (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ btBroadphaseProxy::KinematicFilter);
}

bool IsIdentity(const btTransform& transform)
{
    const btMatrix3x3& basis = transform.getBasis();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (basis[row][column] != (row == column ? 1.0f : 0.0f))
                return false;
    return transform.getOrigin() == btVector3(0, 0, 0);
}

btTransform BodyTransform(const RigidActor& actor, const Pose& pose)
{
    return ToBullet(Multiply(pose, actor.GetCMassLocalPose()));
}

// Rebuilds the compound, the trigger objects and the body's settings.
void Rebuild(BulletScene& scene, RigidActor& actor, BulletBody& mirror)
{
    btDiscreteDynamicsWorld& world = scene.world;
    RemoveFromWorld(world, mirror);
    ClearChildren(mirror);
    // The mass and the world's gravity on adding change what the body holds.
    mirror.applied.valid = false;
    Shape* shapes[256];
    const uint32_t count = actor.GetShapes(shapes, 256);
    const Pose toCentre = Inverse(actor.GetCMassLocalPose());
    float smallest = 1e30f;
    for (uint32_t i = 0; i < count; ++i)
    {
        Shape& shape = *shapes[i];
        const Geometry& geometry = shape.GetGeometry();
        if (geometry.type == kGeometryBox)
            smallest = std::min({smallest, geometry.halfExtents.x, geometry.halfExtents.y, geometry.halfExtents.z});
        else if (geometry.type == kGeometrySphere || geometry.type == kGeometryCapsule)
            smallest = std::min(smallest, geometry.radius);
        if ((shape.GetFlags() & kShapeTrigger) != 0)
        {
            btCollisionShape* triggerShape = CreateBulletShape(geometry);
            if (triggerShape == nullptr)
                continue;
            triggerShape->setUserPointer(&shape);
            TriggerObject trigger{new btCollisionObject(), triggerShape, ObjectRef{&actor, &shape}};
            trigger.object->setCollisionShape(triggerShape);
            trigger.object->setCollisionFlags(trigger.object->getCollisionFlags() |
                                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
            mirror.triggers.push_back(trigger);
            continue;
        }
        if ((shape.GetFlags() & kShapeSimulation) == 0)
            continue;
        btCollisionShape* child = CreateBulletShape(geometry);
        if (child == nullptr)
            continue;
        child->setUserPointer(&shape);
        mirror.compound.addChildShape(ToBullet(Multiply(toCentre, shape.GetLocalPose())), child);
        mirror.children.push_back(child);
        mirror.childShapes.push_back(&shape);
    }
    mirror.compound.recalculateLocalAabb();
    btRigidBody& body = *mirror.body;
    // One shape at the centre of mass needs no compound around it: Bullet's pair tests of
    // compounds cost several times those of the shapes themselves.
    const bool single = mirror.children.size() == 1 && IsIdentity(mirror.compound.getChildTransform(0));
    body.setCollisionShape(single ? mirror.children[0] : static_cast<btCollisionShape*>(&mirror.compound));
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (!actor.IsDynamic())
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    else if (IsKinematic(actor))
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    if (Simulated(actor))
    {
        const Vec3 inertia = actor.GetMassSpaceInertiaTensor();
        body.setMassProps(actor.GetMass(), ToBullet(inertia));
        body.setActivationState(actor.IsSleeping() ? ISLAND_SLEEPING : ACTIVE_TAG);
    }
    else
    {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(IsKinematic(actor) ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    if (actor.IsDynamic() && (actor.GetRigidBodyFlags() & kRigidBodyCcd) != 0 && smallest < 1e30f)
    {
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);
    }
    else
        body.setCcdMotionThreshold(0.0f);
    const btTransform transform = BodyTransform(actor, actor.GetGlobalPose());
    body.setWorldTransform(transform);
    body.setInterpolationWorldTransform(transform);
    if (!mirror.children.empty())
    {
        world.addRigidBody(&body, GroupOf(actor), MaskOf(actor));
        mirror.inWorld = true;
    }
    const int triggerGroup = actor.IsDynamic() ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter;
    for (TriggerObject& trigger : mirror.triggers)
    {
        trigger.object->setUserPointer(&trigger.ref);
        trigger.object->setWorldTransform(ToBullet(Multiply(actor.GetGlobalPose(), trigger.ref.trigger->GetLocalPose())));
        // Triggers meet simulated bodies, and static or kinematic ones as the kit reports them.
        world.addCollisionObject(trigger.object, triggerGroup,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                                     btBroadphaseProxy::KinematicFilter);
    }
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

bool SameBits(const btVector3& a, const btVector3& b)
{
    return SameBits(a.x(), b.x()) && SameBits(a.y(), b.y()) && SameBits(a.z(), b.z());
}

// Sleep threshold (kinetic energy per unit mass) as velocity thresholds.
float SleepVelocity(float threshold)
{
    return std::sqrt(2.0f * std::max(threshold, 0.0f));
}

// Damping c (velocity scaled by 1 / (1 + c dt)) as Bullet's per-second fraction.
float BulletDamping(float damping)
{
    return std::clamp(1.0f - std::exp(-damping), 0.0f, 1.0f);
}

void TakeOver(BulletScene& scene, RigidActor& actor, BulletBody& mirror, float elapsed, uint32_t& changes)
{
    btRigidBody& body = *mirror.body;
    if ((changes & (kChangeShapes | kChangeFlags | kChangeMass)) != 0)
        Rebuild(scene, actor, mirror);
    else if ((changes & kChangePose) != 0)
    {
        const btTransform transform = BodyTransform(actor, actor.GetGlobalPose());
        body.setWorldTransform(transform);
        body.setInterpolationWorldTransform(transform);
        for (TriggerObject& trigger : mirror.triggers)
            trigger.object->setWorldTransform(ToBullet(Multiply(actor.GetGlobalPose(), trigger.ref.trigger->GetLocalPose())));
        if (mirror.inWorld)
            scene.world.updateSingleAabb(&body);
    }
    if (Simulated(actor))
    {
        if ((changes & (kChangeVelocity | kChangeShapes | kChangeFlags | kChangeMass)) != 0)
        {
            body.setLinearVelocity(ToBullet(actor.GetLinearVelocity()));
            body.setAngularVelocity(ToBullet(actor.GetAngularVelocity()));
        }
        const bool noGravity = (actor.GetActorFlags() & kActorDisableGravity) != 0;
        const btVector3 gravity = noGravity ? btVector3(0, 0, 0) : scene.world.getGravity();
        BulletBody::Settings& applied = mirror.applied;
        if (!applied.valid || applied.noGravity != noGravity || !SameBits(applied.linearDamping, actor.GetLinearDamping()) ||
            !SameBits(applied.angularDamping, actor.GetAngularDamping()) ||
            !SameBits(applied.sleepThreshold, actor.GetSleepThreshold()) || !SameBits(applied.gravity, gravity))
        {
            body.setDamping(BulletDamping(actor.GetLinearDamping()), BulletDamping(actor.GetAngularDamping()));
            const float sleep = SleepVelocity(actor.GetSleepThreshold());
            body.setSleepingThresholds(sleep, sleep);
            body.setFlags(noGravity ? BT_DISABLE_WORLD_GRAVITY : 0);
            body.setGravity(gravity);
            applied.valid = true;
            applied.noGravity = noGravity;
            applied.linearDamping = actor.GetLinearDamping();
            applied.angularDamping = actor.GetAngularDamping();
            applied.sleepThreshold = actor.GetSleepThreshold();
            applied.gravity = gravity;
        }
        if ((changes & kChangeSleep) != 0 || (changes & (kChangeVelocity | kChangePose | kChangeForce)) != 0)
        {
            if (actor.IsSleeping())
                body.setActivationState(ISLAND_SLEEPING);
            else
                body.activate(true);
        }
    }
    Pose target;
    if (IsKinematic(actor) && actor.GetKinematicTarget(target))
    {
        // Bullet derives the kinematic velocity from the move of the world transform.
        body.setWorldTransform(BodyTransform(actor, target));
        body.activate(true);
    }
    (void)elapsed;
}
} // namespace

BulletScene* BulletAccess::CreateScene(Scene& scene)
{
    static const bool installed = []()
    {
        gContactAddedCallback = &ContactAdded;
        gCompoundChildShapePairCallback = &ChildPairCallback;
        gCompoundCompoundChildShapePairCallback = &ChildPairCallback;
        return true;
    }();
    (void)installed;
    BulletScene* bullet = new BulletScene();
    bullet->world.getPairCache()->setOverlapFilterCallback(&bullet->filter);
    bullet->world.setGravity(ToBullet(scene.GetDesc().gravity));
    btContactSolverInfo& info = bullet->world.getSolverInfo();
    // Restitution below the bounce threshold is removed as contacts are added.
    info.m_restitutionVelocityThreshold = 0.0f;
    info.m_splitImpulse = true;
    gDeactivationTime = scene.GetDesc().wakeCounterResetValue;
    return bullet;
}

void BulletAccess::DestroyScene(Scene& scene)
{
    delete scene.m_Bullet;
    scene.m_Bullet = nullptr;
}

void BulletAccess::AddActor(Scene& scene, RigidActor& actor)
{
    BulletBody* mirror = new BulletBody();
    mirror->ref.actor = &actor;
    mirror->ref.children = &mirror->childShapes;
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &mirror->compound);
    mirror->body = new btRigidBody(info);
    mirror->body->setUserPointer(&mirror->ref);
    actor.m_Bullet = mirror;
    actor.m_Changes = ~0u;
    (void)scene;
}

void BulletAccess::RemoveActor(Scene& scene, RigidActor& actor)
{
    BulletBody* mirror = actor.m_Bullet;
    if (mirror == nullptr)
        return;
    RemoveFromWorld(scene.m_Bullet->world, *mirror);
    ClearChildren(*mirror);
    delete mirror->body;
    delete mirror;
    actor.m_Bullet = nullptr;
}

void BulletAccess::ReleaseShape(Shape& shape)
{
    (void)shape;
}

void BulletAccess::MarkChanged(RigidActor& actor, uint32_t changes)
{
    actor.m_Changes |= changes;
}

void BulletAccess::Step(Scene& scene, float elapsed)
{
    BulletScene& bullet = *scene.m_Bullet;
    btDiscreteDynamicsWorld& world = bullet.world;
    world.setGravity(ToBullet(scene.m_Desc.gravity));
    // One solver for all bodies: the most iterations any body asks for.
    uint32_t iterations = 1;
    for (RigidActor* actor : scene.m_Actors)
    {
        if (actor->m_Bullet == nullptr)
            continue;
        if (Simulated(*actor))
            iterations = std::max(iterations, actor->m_PositionIterations);
        uint32_t changes = actor->m_Changes;
        actor->m_Changes = 0;
        TakeOver(bullet, *actor, *actor->m_Bullet, elapsed, changes);
        if ((changes & kChangeForce) != 0 && Simulated(*actor))
            actor->m_Bullet->body->applyCentralForce(ToBullet(actor->m_Force));
        actor->m_Force = Vec3{};
        for (TriggerObject& trigger : actor->m_Bullet->triggers)
            trigger.object->setWorldTransform(
                ToBullet(Multiply(actor->GetGlobalPose(), trigger.ref.trigger->GetLocalPose())));
    }
    world.getSolverInfo().m_numIterations = int(iterations);
    world.stepSimulation(elapsed, 0, elapsed);

    for (RigidActor* actor : scene.m_Actors)
    {
        BulletBody* mirror = actor->m_Bullet;
        if (mirror == nullptr || !actor->IsDynamic())
            continue;
        btRigidBody& body = *mirror->body;
        if (IsKinematic(*actor))
        {
            if (actor->m_HasKinematicTarget)
            {
                actor->m_Pose = actor->m_KinematicTarget;
                actor->m_HasKinematicTarget = false;
            }
            continue;
        }
        if (!mirror->inWorld)
            continue;
        actor->m_Pose = Multiply(FromBullet(body.getWorldTransform()), Inverse(actor->m_CMassLocalPose));
        actor->m_LinearVelocity = FromBullet(body.getLinearVelocity());
        actor->m_AngularVelocity = FromBullet(body.getAngularVelocity());
        actor->m_Sleeping = body.getActivationState() == ISLAND_SLEEPING;
    }

    // The touching pairs, from the manifolds.
    Scene::Pending& pending = *scene.m_Pending;
    const int manifolds = bullet.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        btPersistentManifold* manifold = bullet.dispatcher.getManifoldByIndexInternal(i);
        const ObjectRef* ref0 = static_cast<const ObjectRef*>(manifold->getBody0()->getUserPointer());
        const ObjectRef* ref1 = static_cast<const ObjectRef*>(manifold->getBody1()->getUserPointer());
        if (ref0 == nullptr || ref1 == nullptr || manifold->getNumContacts() == 0)
            continue;
        const bool trigger = ref0->trigger != nullptr || ref1->trigger != nullptr;
        TouchingPair* found = nullptr;
        for (int j = 0; j < manifold->getNumContacts(); ++j)
        {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            Shape* shape0 = ref0->trigger;
            Shape* shape1 = ref1->trigger;
            if (shape0 == nullptr)
            {
                const std::vector<Shape*>& children = *ref0->children;
                shape0 = children.empty() ? nullptr : children[size_t(std::clamp(point.m_index0, 0, int(children.size()) - 1))];
            }
            if (shape1 == nullptr)
            {
                const std::vector<Shape*>& children = *ref1->children;
                shape1 = children.empty() ? nullptr : children[size_t(std::clamp(point.m_index1, 0, int(children.size()) - 1))];
            }
            if (shape0 == nullptr || shape1 == nullptr)
                continue;
            const float limit = trigger ? 0.0f : std::max(shape0->GetContactOffset(), shape1->GetContactOffset());
            if (point.getDistance() > limit)
                continue;
            // Triggers are keyed trigger first.
            if (trigger && ref0->trigger == nullptr)
                std::swap(shape0, shape1);
            // The points of one manifold mostly belong to one pair.
            if (found == nullptr || !SamePair(*found, shape0, shape1))
            {
                const ShapePairKey lookup = shape0 < shape1 ? ShapePairKey(shape0, shape1) : ShapePairKey(shape1, shape0);
                const auto entry = pending.touchingIndex.find(lookup);
                if (entry != pending.touchingIndex.end())
                    found = &pending.touching[entry->second];
                else
                {
                    // Pairs keep the order of their first sighting.
                    if (!trigger && FindPair(pending.contactPairs, ShapePairKey(shape1, shape0)) != nullptr)
                        std::swap(shape0, shape1);
                    if (pending.touchingCount == pending.touching.size())
                        pending.touching.emplace_back();
                    found = &pending.touching[pending.touchingCount];
                    found->shapes[0] = shape0;
                    found->shapes[1] = shape1;
                    found->trigger = trigger;
                    found->points.clear();
                    ClassifyTouchingPair(scene, trigger ? pending.triggerPairs : pending.contactPairs, *found);
                    pending.touchingIndex.emplace(lookup, uint32_t(pending.touchingCount++));
                }
            }
            if (trigger || !found->kept || (found->pairFlags & kPairNotifyContactPoints) == 0)
                continue;
            ContactPoint contact;
            const bool sameOrder = found->shapes[0]->GetActor() == ref0->actor;
            contact.position = FromBullet(point.getPositionWorldOnB());
            const btVector3 normal = sameOrder ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            contact.normal = FromBullet(normal);
            contact.separation = float(point.getDistance());
            contact.impulseLength = float(point.getAppliedImpulse());
            contact.impulse = FromBullet(normal * point.getAppliedImpulse());
            found->points.push_back(contact);
        }
    }
}
} // namespace Physics3D
