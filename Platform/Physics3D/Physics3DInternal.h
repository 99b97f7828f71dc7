#pragma once
// What the layer's sources share: the change bits of an actor and the Bullet back end's
// entry points. Layer sources only.
#include <cstdint>

namespace Physics3D
{
class RigidActor;
class Scene;
class Shape;
struct SceneDesc;
struct BulletScene;

enum ActorChange : uint32_t
{
    kChangePose = 1,
    kChangeVelocity = 2,
    kChangeMass = 4,
    kChangeShapes = 8,
    kChangeFlags = 16,
    kChangeDamping = 32,
    kChangeSleep = 64,
    kChangeForce = 128,
};

// Through friendship with the layer's classes.
struct BulletAccess
{
    static BulletScene* CreateScene(Scene& scene);
    static void DestroyScene(Scene& scene);
    static void AddActor(Scene& scene, RigidActor& actor);
    static void RemoveActor(Scene& scene, RigidActor& actor);
    // Takes over the actors' changes, steps, reads the actors back and collects the events.
    static void Step(Scene& scene, float elapsedTime);
    static void ReleaseShape(Shape& shape);
    static void MarkChanged(RigidActor& actor, uint32_t changes);
};
} // namespace Physics3D
