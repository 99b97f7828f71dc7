// One fixed step of a pile of N bodies, half circles and half boxes, dropped in a grid onto a
// floor: through the engine's 2D physics interface (engine passes, contact reports and the
// write-back to the transforms included) and through a bare Box2D world built alike, with the
// same step and solver iterations. The pile is built once per run and keeps settling while
// the steps are timed; both sides see the same scene: the bare bodies get the engine's
// defaults (mass 1 whatever the shape's area, angular drag 0.05, friction 0.4).
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>
#include <box2d/box2d.h>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DLibraryRegistration.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
constexpr float kStep = 0.02f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kColumns = 40;
constexpr int kSteps = 400;
// A rigid body's default mass and angular drag.
constexpr float kBodyMass = 1.0f;
constexpr float kAngularDrag = 0.05f;

void EnsureLibrary()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    RegisterPhysics2DLibrary();
    Object::InitializeAllClasses();
    CreateMessageHandlers();
    Object::CallInitializeClassCallbacks();
    Object::CallPostInitializeClassCallbacks();
    BuildMessageHandlerTable();
}

// The grid position of body i.
Vector2f Place(int i)
{
    return Vector2f(-22.0f + 1.1f * float(i % kColumns), 1.0f + 1.1f * float(i / kColumns));
}

// The bare side's shapes of body i, with the density that gives them the engine's mass data:
// the engine spreads a body's mass over its shapes at unit density and scales the inertia
// alike, which a shape density of mass / area reproduces.
struct BareShapes
{
    b2CircleShape circle;
    b2PolygonShape box;
    BareShapes()
    {
        circle.m_radius = 0.5f;
        box.SetAsBox(0.5f, 0.5f);
    }
    const b2Shape& Of(int i) const { return i % 2 == 0 ? static_cast<const b2Shape&>(circle) : box; }
    static float DensityOf(const b2Shape& shape)
    {
        b2MassData unit;
        shape.ComputeMass(&unit, 1.0f);
        return kBodyMass / unit.mass;
    }
};

// Whether the engine gave body i what the bare side gives it.
bool SameAsBare(const b2Body& body, int i)
{
    const BareShapes shapes;
    b2MassData expected;
    shapes.Of(i).ComputeMass(&expected, BareShapes::DensityOf(shapes.Of(i)));
    return std::fabs(body.GetMass() - expected.mass) <= 1e-5f && std::fabs(body.GetInertia() - expected.I) <= 1e-5f &&
           body.GetAngularDamping() == kAngularDrag && body.GetLinearDamping() == 0.0f &&
           body.GetFixtureList() != nullptr && body.GetFixtureList()->GetFriction() == 0.4f &&
           body.GetFixtureList()->GetRestitution() == 0.0f;
}

// What the world holds after the timed steps, so the two sides can be seen to settle alike.
void CountWorld(benchmark::State& state, b2World& world)
{
    int awake = 0;
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext())
        awake += body->GetType() == b2_dynamicBody && body->IsAwake() ? 1 : 0;
    int touching = 0;
    for (b2Contact* contact = world.GetContactList(); contact != nullptr; contact = contact->GetNext())
        touching += contact->IsTouching() ? 1 : 0;
    state.counters["awake"] = awake;
    state.counters["touching"] = touching;
}

Orvex::Component& Add(Orvex::GameObject& go, int classID)
{
    std::string error;
    return *AddComponentInternal(go, classID, nullptr, &error);
}

void EngineStep(benchmark::State& state)
{
    EnsureLibrary();
    Physics2DModule::Initialize();
    const int count = int(state.range(0));
    std::vector<Orvex::GameObject*> objects;
    Orvex::GameObject& floor = CreateGameObjectWithComponents("floor", "Transform", nullptr);
    floor.GetTransformPtr()->SetPosition(Vector3f(0.0f, -0.5f, 0.0f));
    static_cast<BoxCollider2D&>(Add(floor, ClassID(BoxCollider2D))).SetSize(Vector2f(60.0f, 1.0f));
    objects.push_back(&floor);
    bool alike = true;
    for (int i = 0; i < count; ++i)
    {
        Orvex::GameObject& go = CreateGameObjectWithComponents("body", "Transform", nullptr);
        const Vector2f at = Place(i);
        go.GetTransformPtr()->SetPosition(Vector3f(at.x, at.y, 0.0f));
        Rigidbody2D& body = static_cast<Rigidbody2D&>(Add(go, ClassID(Rigidbody2D)));
        if (i % 2 == 0)
            static_cast<CircleCollider2D&>(Add(go, ClassID(CircleCollider2D))).SetRadius(0.5f);
        else
            Add(go, ClassID(BoxCollider2D));
        objects.push_back(&go);
        alike = alike && body.GetBody() != nullptr && SameAsBare(*body.GetBody(), i);
    }
    if (!alike)
        state.SkipWithError("an engine body differs from the bare side's");
    IPhysics2D* physics = GetPhysics2DInterface();
    for (auto _ : state)
        physics->Simulate();
    state.SetItemsProcessed(state.iterations() * count);
    CountWorld(state, *GetPhysics2DWorld()->GetWorld());
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroyObjectImmediate(*it);
    Physics2DModule::Shutdown();
}
BENCHMARK(EngineStep)->Arg(1000)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void RawWorldStep(benchmark::State& state)
{
    const int count = int(state.range(0));
    b2World world(b2Vec2(0.0f, -9.81f));
    b2BodyDef floorDef;
    floorDef.position.Set(0.0f, -0.5f);
    b2Body* floor = world.CreateBody(&floorDef);
    b2PolygonShape floorShape;
    floorShape.SetAsBox(30.0f, 0.5f);
    floor->CreateFixture(&floorShape, 0.0f);
    const BareShapes shapes;
    for (int i = 0; i < count; ++i)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        const Vector2f at = Place(i);
        def.position.Set(at.x, at.y);
        def.angularDamping = kAngularDrag;
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &shapes.Of(i);
        fixture.density = BareShapes::DensityOf(shapes.Of(i));
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
    }
    for (auto _ : state)
        world.Step(kStep, kVelocityIterations, kPositionIterations);
    state.SetItemsProcessed(state.iterations() * count);
    CountWorld(state, world);
}
BENCHMARK(RawWorldStep)->Arg(1000)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
} // namespace
