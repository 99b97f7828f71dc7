// Bounces off planes and off a fake world, ray windows and the plane cache, kills after a
// collision, and the collision messages a frame later.
#include <gtest/gtest.h>
#include <cfloat>
#include <cmath>
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"
#include "tests/Runtime/ParticleSystem/Modules/FakeRaycast.h"
#include "tests/Runtime/ParticleSystem/ParticleSystemTestSupport.h"

namespace
{
void AddParticle(ParticleArrays& p, const Vector3f& position, const Vector3f& velocity, float lifetime = 1.0f,
                 float startLifetime = 1.0f)
{
    const size_t i = p.GetCount();
    p.Resize(i + 1);
    p.position[i] = position;
    p.velocity[i] = velocity;
    p.animatedVelocity[i] = Vector3f(0, 0, 0);
    p.lifetime[i] = lifetime;
    p.startLifetime[i] = startLifetime;
    p.randomSeed[i] = uint32_t(i);
}

void KillBySwap(void* particles, size_t i)
{
    ParticleArrays& p = *static_cast<ParticleArrays*>(particles);
    const size_t last = p.GetCount() - 1;
    if (i != last)
        p.CopyParticle(i, last);
    p.Resize(last);
}

void ExpectVector(const Vector3f& want, const Vector3f& got, float tolerance = 1e-4f)
{
    EXPECT_NEAR(want.x, got.x, tolerance);
    EXPECT_NEAR(want.y, got.y, tolerance);
    EXPECT_NEAR(want.z, got.z, tolerance);
}

class CollisionModuleTest : public ParticleSystemFixture
{
protected:
    void SetUp() override
    {
        ParticleSystemFixture::SetUp();
        settings.moveWithTransform = false;
    }
    // A plane transform at the origin with its up axis along +y.
    void AddFloorPlane()
    {
        Orvex::GameObject& floor = CreateGameObjectWithComponents("floor", "Transform", nullptr);
        objects.push_back(&floor);
        module.planes[0] = PPtr<Transform>(floor.GetTransformPtr());
    }
    void Step(float dt)
    {
        module.PrepareCollisionPlanes(settings, state);
        module.Update(settings, state, particles, nullptr, 0, dt, &KillBySwap, nullptr, &particles);
        module.FreeCollisionPlanes();
    }

    CollisionModule module;
    ParticleMainSettings settings;
    ParticleRunState state;
    ParticleArrays particles;
};

TEST_F(CollisionModuleTest, PlaneBouncesReflectPenetrationAndVelocity)
{
    struct Case
    {
        float bounce, dampen;
        Vector3f position, velocity;
        Vector3f wantPosition, wantVelocity;
    };
    const Case cases[] = {
        {1.0f, 0.0f, Vector3f(0, -0.05f, 0), Vector3f(0, -10, 0), Vector3f(0, 0.07f, 0), Vector3f(0, 10, 0)},
        {0.0f, 0.0f, Vector3f(0, -0.05f, 0), Vector3f(1, -10, 0), Vector3f(0, 0.01f, 0), Vector3f(1, 0, 0)},
        // Within the radius: moving towards the plane it is lifted to the radius and bounced;
        // moving away from it or along it, it is left as it is.
        {1.0f, 0.0f, Vector3f(0, 0.005f, 0), Vector3f(0, -1, 0), Vector3f(0, 0.015f, 0), Vector3f(0, 1, 0)},
        {1.0f, 0.0f, Vector3f(0, 0.005f, 0), Vector3f(0, 1, 0), Vector3f(0, 0.005f, 0), Vector3f(0, 1, 0)},
        {1.0f, 0.0f, Vector3f(0, 0.005f, 0), Vector3f(2, 0, 0), Vector3f(0, 0.005f, 0), Vector3f(2, 0, 0)},
        // Deep behind the plane but leaving it: no collision either.
        {1.0f, 0.0f, Vector3f(0, -0.5f, 0), Vector3f(0, 3, 0), Vector3f(0, -0.5f, 0), Vector3f(0, 3, 0)},
        {1.0f, 1.0f, Vector3f(0, -0.05f, 0), Vector3f(0, -10, 0), Vector3f(0, 0.01f, 0), Vector3f(0, 0, 0)},
    };
    AddFloorPlane();
    module.SetEnabled(true);
    for (const Case& c : cases)
    {
        module.bounce = c.bounce;
        module.dampen = c.dampen;
        particles.Resize(0);
        AddParticle(particles, c.position, c.velocity);
        Step(0.02f);
        ASSERT_EQ(particles.GetCount(), 1u);
        ExpectVector(c.wantPosition, particles.position[0]);
        ExpectVector(c.wantVelocity, particles.velocity[0]);
    }
}

TEST_F(CollisionModuleTest, APlaneLeftBehindDoesNotCostLifetimeOrKill)
{
    AddFloorPlane();
    module.SetEnabled(true);
    module.energyLossOnCollision = 1.0f;
    module.minKillSpeed = 100.0f;
    AddParticle(particles, Vector3f(0, 0.005f, 0), Vector3f(0, 1, 0), 0.5f, 4.0f);
    Step(0.02f);
    ASSERT_EQ(particles.GetCount(), 1u);
    EXPECT_EQ(particles.lifetime[0], 0.5f);
}

TEST_F(CollisionModuleTest, ParticlesDieAfterACollisionWhenTooSlowOrOutOfLifeAndTheLastTakesTheirSlot)
{
    AddFloorPlane();
    module.SetEnabled(true);
    module.energyLossOnCollision = 0.25f;
    // Killed by the lost lifetime: 0.5 - 0.25 * 4 < 0.
    AddParticle(particles, Vector3f(0, -0.05f, 0), Vector3f(0, -10, 0), 0.5f, 4.0f);
    // Far above: untouched, and moved into slot 0 before slot 1 is looked at.
    AddParticle(particles, Vector3f(0, 5, 0), Vector3f(0, -1, 0), 3.0f, 4.0f);
    // Also colliding: it keeps its life (3 - 1 = 2) and its collision after moving slots.
    AddParticle(particles, Vector3f(1, -0.05f, 0), Vector3f(0, -10, 0), 3.0f, 4.0f);
    Step(0.02f);
    ASSERT_EQ(particles.GetCount(), 2u);
    EXPECT_NEAR(particles.position[0].x, 1.0f, 1e-6f);
    EXPECT_NEAR(particles.position[0].y, 0.07f, 1e-4f);
    EXPECT_NEAR(particles.lifetime[0], 2.0f, 1e-5f);
    EXPECT_NEAR(particles.position[1].y, 5.0f, 1e-6f);

    module.energyLossOnCollision = 0.0f;
    module.dampen = 1.0f;
    module.minKillSpeed = 0.1f;
    particles.Resize(0);
    AddParticle(particles, Vector3f(0, -0.05f, 0), Vector3f(0, -10, 0));
    Step(0.02f);
    EXPECT_EQ(particles.GetCount(), 0u) << "stopped dead at the contact and slower than the kill speed";
}

TEST_F(CollisionModuleTest, StoredValuesAreClampedButQualityAndVoxelSizeAreTakenAsTheyAre)
{
    module.dampen = 1.7f;
    module.bounce = 3.0f;
    module.energyLossOnCollision = -1.0f;
    module.particleRadius = 0.0f;
    module.voxelSize = 0.0f;
    module.CheckConsistency();
    EXPECT_EQ(module.dampen, 1.0f);
    EXPECT_EQ(module.bounce, 2.0f);
    EXPECT_EQ(module.energyLossOnCollision, 0.0f);
    EXPECT_EQ(module.particleRadius, 0.01f);
    EXPECT_EQ(module.voxelSize, 0.0f);
    // A cell size of 0 or less falls back to the default, so no cell is a division by zero.
    const float sizes[] = {0.0f, -2.0f, std::nanf("")};
    for (float size : sizes)
    {
        module.voxelSize = size;
        EXPECT_EQ(module.GetEffectiveVoxelSize(), 0.5f);
    }
}

TEST_F(CollisionModuleTest, QualityZeroCastsEachMovementExactlyAgainstEveryCollider)
{
    FakeRaycast world;
    world.floors.push_back({0.0f, true, 77, 78});
    module.SetEnabled(true);
    module.type = CollisionModule::kWorld;
    module.collidesWith = BitField(0x5u);
    AddParticle(particles, Vector3f(0, -0.5f, 0), Vector3f(0, -1.5f, 0));
    Step(1.0f);
    ASSERT_EQ(world.batches.size(), 1u);
    const FakeRaycast::Batch& batch = world.batches[0];
    ASSERT_EQ(batch.rays.size(), 1u);
    EXPECT_FALSE(batch.staticOnly) << "a moving collider is hit in quality 0";
    EXPECT_EQ(batch.layerMask, 0x5u);
    ExpectVector(Vector3f(0, 1, 0), batch.rays[0].start);
    ExpectVector(Vector3f(0, -0.5f, 0), batch.rays[0].end);
    // Answered at the crossing, just above the floor, and bounced up.
    EXPECT_NEAR(particles.position[0].y, 0.5f, 1e-3f);
    ExpectVector(Vector3f(0, 1.5f, 0), particles.velocity[0]);
}

TEST_F(CollisionModuleTest, CachedQualitiesCastAWindowOfTheBudgetAndMoveItOn)
{
    FakeRaycast world;
    module.SetEnabled(true);
    module.type = CollisionModule::kWorld;
    module.quality = 1;
    for (int i = 0; i < 25; ++i)
        AddParticle(particles, Vector3f(float(i), 1, 0), Vector3f(0, -1, 0));
    state.raycastBudget = 10;
    state.rayWindowStart = 20;
    Step(0.02f);
    ASSERT_EQ(world.batches.size(), 1u);
    ASSERT_EQ(world.batches[0].rays.size(), 5u);
    EXPECT_TRUE(world.batches[0].staticOnly);
    for (uint32_t k = 0; k < 5; ++k)
        EXPECT_EQ(world.batches[0].rays[k].userWord, 20 + k);
    EXPECT_EQ(state.rayWindowStart, 30);
    EXPECT_EQ(state.raycastBudget, 5);
    // 30 is past the end: the next window starts at the first particle.
    state.raycastBudget = 10;
    Step(0.02f);
    ASSERT_EQ(world.batches.size(), 2u);
    ASSERT_EQ(world.batches[1].rays.size(), 10u);
    EXPECT_EQ(world.batches[1].rays[0].userWord, 0u);
}

TEST_F(CollisionModuleTest, PlanesFoundByRationedRaysServeOtherParticlesInTheSameCellAndDirection)
{
    FakeRaycast world;
    world.floors.push_back({0.0f, false, 5, 6});
    world.floors.push_back({1.5f, true, 7, 8});
    module.SetEnabled(true);
    module.type = CollisionModule::kWorld;
    module.quality = 1;
    module.voxelSize = 0.5f;
    // Moving down from (0.2, 1.9, 0.2): the ray reaches 4 cells of 0.5 ahead, 2 straight down,
    // and passes the moving floor at 1.5 by.
    AddParticle(particles, Vector3f(0.2f, 1.9f - 0.01f, 0.2f), Vector3f(0, -1, 0));
    state.raycastBudget = 1;
    state.rayWindowStart = 0;
    Step(0.01f);
    ASSERT_EQ(world.batches.size(), 1u);
    const CameraRay& ray = world.batches[0].rays[0];
    ExpectVector(Vector3f(0.2f, 1.9f, 0.2f), ray.start);
    ExpectVector(Vector3f(0.2f, -0.1f, 0.2f), ray.end);
    ASSERT_EQ(module.GetPlaneCache().Size(), 1u);
    const PlaneCache::Entry* entry =
        module.GetPlaneCache().Find(0.5f, Vector3f(0.4f, 0.1f, 0.3f), Vector3f(0.1f, -1.0f, 0.0f));
    ASSERT_NE(entry, nullptr) << "the same cell (0, 0, 0) and direction class 3";
    EXPECT_EQ(entry->colliderInstanceID, 5);
    EXPECT_EQ(module.GetPlaneCache().Find(0.5f, Vector3f(0.6f, 0.1f, 0.3f), Vector3f(0, -1, 0)), nullptr);
    EXPECT_EQ(module.GetPlaneCache().Find(0.5f, Vector3f(0.4f, 0.1f, 0.3f), Vector3f(0, 1, 0)), nullptr);
    EXPECT_EQ(PlaneCache::DirectionClass(Vector3f(0, 0, 0)), 1);

    // No budget: a particle crossing the floor in that cell is answered from the cache alone.
    particles.Resize(0);
    AddParticle(particles, Vector3f(0.3f, -0.01f, 0.3f), Vector3f(0, -1, 0));
    state.raycastBudget = 0;
    Step(0.02f);
    EXPECT_EQ(world.batches.size(), 1u) << "no ray cast";
    EXPECT_GT(particles.position[0].y, 0.0f);
    ExpectVector(Vector3f(0, 1, 0), particles.velocity[0]);
}

// A system simulating in local space, turned a quarter about z (its x axis is the world's y)
// and raised to (0, 5, 0).
class LocalSpaceCollisionTest : public ParticleSystemFixture
{
protected:
    ParticleSystem& MakeTurnedSystem()
    {
        ParticleSystem& system = MakeSystem();
        system.GetShapeModule().SetEnabled(false);
        system.GetInitialModule().startSpeed.scalar = 0.0f;
        system.GetMainSettings().moveWithTransform = true;
        const float h = std::sqrt(0.5f);
        system.GetGameObjectPtr()->GetTransformPtr()->SetPositionAndRotation(Vector3f(0, 5, 0),
                                                                              Quaternionf(0, 0, h, h));
        return system;
    }
    // One particle at a local position, moving at a local velocity.
    static void PlaceOne(ParticleSystem& system, const Vector3f& position, const Vector3f& velocity)
    {
        system.Emit(1);
        ParticleArrays& p = system.GetParticles();
        ASSERT_EQ(p.GetCount(), 1u);
        p.position[0] = position;
        p.velocity[0] = velocity;
    }
};

TEST_F(LocalSpaceCollisionTest, PlanesAreTakenIntoTheSystemsSpaceAndRecordNoEvents)
{
    ParticleSystem& system = MakeTurnedSystem();
    // A world floor at y = 3 is the local plane x = -2, facing +x.
    Orvex::GameObject& floor = CreateGameObjectWithComponents("floor", "Transform", nullptr);
    objects.push_back(&floor);
    floor.GetTransformPtr()->SetPosition(Vector3f(0, 3, 0));
    CollisionModule& collision = system.GetCollisionModule();
    collision.SetEnabled(true);
    // An empty slot before it is skipped.
    collision.planes[2] = PPtr<Transform>(floor.GetTransformPtr());
    collision.collisionMessages = true;
    PlaceOne(system, Vector3f(-1.9f, 0, 0), Vector3f(-10, 0, 0));
    system.UpdateSynchronous(0.02f, 0, false, 0);
    const ParticleArrays& p = system.GetParticles();
    ASSERT_EQ(p.GetCount(), 1u);
    // Moved to -2.1: touching at -1.99 and the 0.11 of penetration reflected.
    ExpectVector(Vector3f(-1.88f, 0, 0), p.position[0]);
    ExpectVector(Vector3f(10, 0, 0), p.velocity[0]);
    EXPECT_TRUE(system.GetCollisionEvents().GetCurrent().empty()) << "planes record no collision events";
    EXPECT_TRUE(collision.GetCollisionPlanes().empty()) << "the planes live for one update";
}

TEST_F(LocalSpaceCollisionTest, WorldHitsAreAnsweredLocallyAndTheirEventsGivenInWorldSpace)
{
    FakeRaycast world;
    world.floors.push_back({0.0f, false, 77, 78});
    ParticleSystem& system = MakeTurnedSystem();
    CollisionModule& collision = system.GetCollisionModule();
    collision.SetEnabled(true);
    collision.type = CollisionModule::kWorld;
    collision.collisionMessages = true;
    // The world floor y = 0 is the local plane x = -5.
    PlaceOne(system, Vector3f(-4.9f, 0, 0), Vector3f(-10, 0, 0));
    system.UpdateSynchronous(0.02f, 0, false, 0);
    ASSERT_EQ(world.batches.size(), 1u);
    ASSERT_EQ(world.batches[0].rays.size(), 1u);
    ExpectVector(Vector3f(0, 0.1f, 0), world.batches[0].rays[0].start);
    ExpectVector(Vector3f(0, -0.1f, 0), world.batches[0].rays[0].end);
    const ParticleArrays& p = system.GetParticles();
    ASSERT_EQ(p.GetCount(), 1u);
    ExpectVector(Vector3f(-4.9f, 0, 0), p.position[0]);
    ExpectVector(Vector3f(10, 0, 0), p.velocity[0]);
    const dynamic_array<ParticleCollisionEvent>& events = system.GetCollisionEvents().GetCurrent();
    ASSERT_EQ(events.size(), 1u);
    ExpectVector(Vector3f(0, 0, 0), events[0].position);
    ExpectVector(Vector3f(0, 1, 0), events[0].normal);
    // The velocity before the bounce.
    ExpectVector(Vector3f(0, -10, 0), events[0].velocity);
    EXPECT_EQ(events[0].colliderInstanceID, 77);
    EXPECT_EQ(events[0].bodyInstanceID, 78);
}

TEST_F(LocalSpaceCollisionTest, EventsAreSortedByBodyAndOnlyRecordedWhileMessagesAreOn)
{
    FakeRaycast world;
    ParticleSystem& system = MakeSystem();
    system.GetShapeModule().SetEnabled(false);
    system.GetInitialModule().startSpeed.scalar = 0.0f;
    system.GetMainSettings().moveWithTransform = false;
    CollisionModule& collision = system.GetCollisionModule();
    collision.SetEnabled(true);
    collision.type = CollisionModule::kWorld;
    // Three floors, each a body of its own; particle k falls onto floor k only.
    const int32_t bodies[] = {30, 10, 20};
    system.Emit(3);
    ParticleArrays& p = system.GetParticles();
    ASSERT_EQ(p.GetCount(), 3u);
    for (int k = 0; k < 3; ++k)
    {
        const float y = float(k) * 10.0f;
        world.floors.push_back({y, false, bodies[k] + 1, bodies[k]});
        p.position[k] = Vector3f(float(k), y + 0.1f, 0);
        p.velocity[k] = Vector3f(0, -10, 0);
    }
    system.UpdateSynchronous(0.02f, 0, false, 0);
    EXPECT_TRUE(system.GetCollisionEvents().GetCurrent().empty()) << "messages off: nothing recorded";
    EXPECT_EQ(p.velocity[0].y, 10.0f) << "but the particles bounced";

    collision.collisionMessages = true;
    for (int k = 0; k < 3; ++k)
    {
        p.position[k] = Vector3f(float(k), float(k) * 10.0f + 0.1f, 0);
        p.velocity[k] = Vector3f(0, -10, 0);
    }
    system.UpdateSynchronous(0.02f, 0, false, 0);
    const dynamic_array<ParticleCollisionEvent>& events = system.GetCollisionEvents().GetCurrent();
    ASSERT_EQ(events.size(), 3u);
    const int32_t sorted[] = {10, 20, 30};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(events[k].bodyInstanceID, sorted[k]);
        EXPECT_EQ(events[k].colliderInstanceID, sorted[k] + 1);
    }
}

// Collision messages reach both sides' components through the message table; these record them.
std::vector<std::pair<InstanceID, InstanceID>> gCollisionMessages;
void RecordCollisionMessage(Object* receiver, int, MessageData* data)
{
    Orvex::GameObject* other = data != nullptr ? static_cast<Orvex::GameObject*>(data->GetPointer()) : nullptr;
    Orvex::GameObject* own = static_cast<Orvex::Component*>(receiver)->GetGameObjectPtr();
    gCollisionMessages.push_back({own->GetInstanceID(), other != nullptr ? other->GetInstanceID() : 0});
}

class CollisionMessageTest : public ParticleSystemFixture
{
protected:
    static void SetUpTestSuite()
    {
        Object::InitializeAllClasses();
        s_Created = GetMessageHandlers() == nullptr;
        if (!s_Created)
            return;
        CreateMessageHandlers();
        RegisterMessageHandler(ClassID(Transform), kParticleCollision, &RecordCollisionMessage, ClassID(GameObject));
        BuildMessageHandlerTable();
    }
    static void TearDownTestSuite()
    {
        if (s_Created)
            DestroyMessageHandlers();
        s_Created = false;
        gCollisionMessages.clear();
    }
    static bool s_Created;
};
bool CollisionMessageTest::s_Created = false;

TEST_F(CollisionMessageTest, FiftyHitsOnOneColliderGiveOneMessageOnEachSideTheNextFrame)
{
    if (!s_Created)
        GTEST_SKIP() << "another suite owns the message table";
    gCollisionMessages.clear();
    Orvex::GameObject& wall = CreateGameObjectWithComponents("wall", "Transform", nullptr);
    objects.push_back(&wall);
    const InstanceID wallCollider = wall.GetTransformPtr()->GetInstanceID();
    FakeRaycast world;
    world.floors.push_back({0.0f, false, wallCollider, wallCollider});
    ParticleSystem& system = MakeSystem();
    system.GetShapeModule().SetEnabled(false);
    system.GetInitialModule().startSpeed.scalar = 0.0f;
    system.GetMainSettings().moveWithTransform = false;
    CollisionModule& collision = system.GetCollisionModule();
    collision.SetEnabled(true);
    collision.type = CollisionModule::kWorld;
    collision.collisionMessages = true;
    system.Emit(50);
    ParticleArrays& p = system.GetParticles();
    ASSERT_EQ(p.GetCount(), 50u);
    for (size_t i = 0; i < 50; ++i)
    {
        p.position[i] = Vector3f(float(i) * 0.1f, 0.1f, 0);
        p.velocity[i] = Vector3f(0, -10, 0);
    }
    system.UpdateSynchronous(0.02f, 0, false, 0);
    EXPECT_EQ(system.GetCollisionEvents().GetCurrent().size(), 50u);
    EXPECT_TRUE(gCollisionMessages.empty()) << "messages wait for the end of the frame";
    ParticleSystem::EndUpdateAll();
    ASSERT_EQ(gCollisionMessages.size(), 2u);
    const InstanceID self = system.GetGameObjectPtr()->GetInstanceID();
    EXPECT_EQ(gCollisionMessages[0], std::make_pair(self, wall.GetInstanceID()));
    EXPECT_EQ(gCollisionMessages[1], std::make_pair(wall.GetInstanceID(), self));
    // Turned off, the events are freed at the next update.
    collision.collisionMessages = false;
    system.UpdateSynchronous(0.02f, 0, false, 0);
    EXPECT_TRUE(system.GetCollisionEvents().GetCurrent().empty());
    EXPECT_TRUE(system.GetCollisionEvents().GetPrevious().empty());
}
} // namespace
