// 1,000 boxes dropped onto a ground box and left to settle: through the physics manager's
// fixed step (the layer's step through the engine's dispatcher, contact diffing and
// write-back to the transforms) beside raw Bullet stepping the same bodies, in one run.
// The ratio of the two times per step is the overhead of the engine's 3D physics.
#include <benchmark/benchmark.h>
#include "bench/BenchManagers.h"
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <memory>
#include <vector>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsLibraryRegistration.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"

void RegisterMonoBehaviourHandlers();
extern btScalar gDeactivationTime;

namespace
{
constexpr int kSide = 10;
constexpr int kBoxes = kSide * kSide * kSide;
constexpr int kSteps = 100;
constexpr float kStep = 0.02f;

Vector3f BoxPosition(int i)
{
    const int x = i % kSide, z = (i / kSide) % kSide, y = i / (kSide * kSide);
    return Vector3f(float(x) * 1.5f - 7.0f, 1.0f + float(y) * 1.2f, float(z) * 1.5f - 7.0f);
}

void StartEngineOnce()
{
    static const bool started = [] {
        RegisterPhysicsLibrary();
        ScriptingRuntimeStartup(0, nullptr);
        Object::InitializeAllClasses();
        if (GetPhysicsSDK() == nullptr)
            PhysicsManager::InitializeClass();
        bench::InstallManager(kTimeManager, ClassID(TimeManager));
        GetTimeManager().AfterLoad(AfterLoadMode::Default);
        bench::InstallManager(kPhysicsManager, ClassID(PhysicsManager));
        GetPhysicsManager().AfterLoad(AfterLoadMode::Default);
        DestroyMessageHandlers();
        CreateMessageHandlers();
        RegisterMonoBehaviourHandlers();
        Collider::InitializeClass();
        MeshCollider::InitializeClass();
        Rigidbody::InitializeClass();
        BuildMessageHandlerTable();
        return true;
    }();
    (void)started;
}

// The ground and the boxes as game objects with colliders and bodies.
class EngineScene
{
public:
    EngineScene()
    {
        Orvex::GameObject& ground = CreateGameObjectWithHideFlags("Ground", true, 0, "Transform", nullptr);
        ground.GetTransformPtr()->SetLocalScale(Vector3f(40, 1, 40));
        ground.GetTransformPtr()->SetPosition(Vector3f(0, -0.5f, 0));
        AddComponentByName(ground, "BoxCollider", nullptr);
        m_Objects.push_back(&ground);
        for (int i = 0; i < kBoxes; ++i)
        {
            Orvex::GameObject& box = CreateGameObjectWithHideFlags("Box", true, 0, "Transform", nullptr);
            box.GetTransformPtr()->SetPosition(BoxPosition(i));
            AddComponentByName(box, "Rigidbody", nullptr);
            AddComponentByName(box, "BoxCollider", nullptr);
            m_Objects.push_back(&box);
        }
    }
    ~EngineScene()
    {
        for (Orvex::GameObject* object : m_Objects)
            DestroyObjectImmediate(object);
    }
    float TopBoxHeight() const { return m_Objects.back()->GetTransformPtr()->GetPosition().y; }

private:
    std::vector<Orvex::GameObject*> m_Objects;
};

// The same bodies straight in a Bullet world, with the settings the layer gives them: the
// engine's default sleep threshold, angular drag and friction, the kit's time before sleep.
class BulletScene
{
public:
    BulletScene()
        : m_Dispatcher(&m_Configuration), m_World(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration),
          m_Ground(btVector3(20, 0.5f, 20)), m_Box(btVector3(0.5f, 0.5f, 0.5f))
    {
        m_World.setGravity(btVector3(0, -9.81f, 0));
        m_World.getSolverInfo().m_numIterations = 6;
        m_World.getSolverInfo().m_splitImpulse = true;
        m_World.getSolverInfo().m_restitutionVelocityThreshold = 0.0f;
        // A global of Bullet's: set here too, so that this side does not depend on which
        // side made a world first.
        gDeactivationTime = 0.4f;
        Add(m_Ground, 0.0f, btVector3(0, -0.5f, 0));
        for (int i = 0; i < kBoxes; ++i)
        {
            const Vector3f p = BoxPosition(i);
            Add(m_Box, 1.0f, btVector3(p.x, p.y, p.z));
        }
    }
    ~BulletScene()
    {
        for (auto& body : m_Bodies)
            m_World.removeRigidBody(body.get());
    }
    void Step() { m_World.stepSimulation(kStep, 0, kStep); }
    float TopBoxHeight() const { return m_Bodies.back()->getWorldTransform().getOrigin().y(); }

private:
    void Add(btCollisionShape& shape, float mass, const btVector3& position)
    {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f)
            shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(position);
        // Bullet multiplies the two frictions of a contact: both at the root of the engine's
        // default 0.6 meet at about 0.6.
        info.m_friction = std::sqrt(0.6f);
        if (mass > 0.0f)
        {
            // Sleep below a kinetic energy of 0.005 per unit mass; angular drag 0.05 per second.
            const float sleep = std::sqrt(2.0f * 0.005f);
            info.m_linearSleepingThreshold = sleep;
            info.m_angularSleepingThreshold = sleep;
            info.m_angularDamping = 1.0f - std::exp(-0.05f);
        }
        m_Bodies.push_back(std::make_unique<btRigidBody>(info));
        m_World.addRigidBody(m_Bodies.back().get());
    }

    btDefaultCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher;
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btDiscreteDynamicsWorld m_World;
    btBoxShape m_Ground;
    btBoxShape m_Box;
    std::vector<std::unique_ptr<btRigidBody>> m_Bodies;
};

void BM_SettleThroughPhysicsManager(benchmark::State& state)
{
    StartEngineOnce();
    PhysicsManager& manager = GetPhysicsManager();
    float top = 0.0f;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<EngineScene>();
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
            manager.FixedUpdate();
        state.PauseTiming();
        top = scene->TopBoxHeight();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = benchmark::Counter(double(kSteps), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["topBoxY"] = top;
    if (!(top < BoxPosition(kBoxes - 1).y))
        state.SkipWithError("the boxes did not fall");
}
BENCHMARK(BM_SettleThroughPhysicsManager)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SettleInRawBullet(benchmark::State& state)
{
    float top = 0.0f;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<BulletScene>();
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
            scene->Step();
        state.PauseTiming();
        top = scene->TopBoxHeight();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = benchmark::Counter(double(kSteps), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["topBoxY"] = top;
}
BENCHMARK(BM_SettleInRawBullet)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
