// One fixed step of a pile of N bodies, half circles and half boxes, dropped in a grid onto a
// floor: through the engine's 2D physics interface (engine passes, contact reports and the
// write-back to the transforms included) and through a bare Box2D world built alike, with the
// same step and solver iterations. The pile is built once per run and keeps settling while
// the steps are timed; both sides see the same scene.
#include <benchmark/benchmark.h>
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
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
constexpr float kStep = 0.02f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kColumns = 40;
constexpr int kSteps = 400;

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
    for (int i = 0; i < count; ++i)
    {
        Orvex::GameObject& go = CreateGameObjectWithComponents("body", "Transform", nullptr);
        const Vector2f at = Place(i);
        go.GetTransformPtr()->SetPosition(Vector3f(at.x, at.y, 0.0f));
        Add(go, ClassID(Rigidbody2D));
        if (i % 2 == 0)
            static_cast<CircleCollider2D&>(Add(go, ClassID(CircleCollider2D))).SetRadius(0.5f);
        else
            Add(go, ClassID(BoxCollider2D));
        objects.push_back(&go);
    }
    IPhysics2D* physics = GetPhysics2DInterface();
    for (auto _ : state)
        physics->Simulate();
    state.SetItemsProcessed(state.iterations() * count);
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
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < count; ++i)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        const Vector2f at = Place(i);
        def.position.Set(at.x, at.y);
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = i % 2 == 0 ? static_cast<const b2Shape*>(&circle) : &box;
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
    }
    for (auto _ : state)
        world.Step(kStep, kVelocityIterations, kPositionIterations);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RawWorldStep)->Arg(1000)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
} // namespace
