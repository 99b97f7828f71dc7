// Wind zones pushing particles: the snapshot taken before a frame, directional and spherical
// zones, the pulse, and a system in its own local space.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "Runtime/Camera/TreeWindManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/ParticleSystem/Modules/ExternalForcesModule.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "tests/Runtime/ParticleSystem/ParticleSystemTestSupport.h"

namespace
{
ParticleArrays Particles(size_t n)
{
    ParticleArrays p;
    p.Resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        p.position[i] = Vector3f(0, 0, 0);
        p.velocity[i] = Vector3f(0, 0, 0);
        p.animatedVelocity[i] = Vector3f(0, 0, 0);
        p.lifetime[i] = 1.0f;
        p.startLifetime[i] = 2.0f;
    }
    return p;
}

WindZoneSnapshot Zone(int mode, const Vector3f& position, const Vector3f& axis, float radius, float strength)
{
    WindZoneSnapshot zone;
    zone.mode = mode;
    zone.position = position;
    zone.axis = axis;
    zone.radius = radius;
    zone.strength = strength;
    return zone;
}

ParticleMainSettings WorldSpace()
{
    ParticleMainSettings settings;
    settings.moveWithTransform = false;
    return settings;
}

void ExpectVector(const Vector3f& expected, const Vector3f& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Removes every zone a test added, also when the test fails half-way.
struct ZoneRegistration
{
    explicit ZoneRegistration(const WindZone& zone) : zone(zone) { AddWindZone(zone); }
    ~ZoneRegistration() { RemoveWindZone(zone); }
    const WindZone& zone;
};

} // namespace

TEST(ExternalForcesModule, IsOffByDefaultWithMultiplierOne)
{
    ExternalForcesModule module;
    EXPECT_FALSE(module.GetEnabled());
    EXPECT_EQ(1.0f, module.multiplier);
}

TEST(ExternalForcesModule, WithoutWindZonesTheSnapshotIsEmptyAndNothingMoves)
{
    ASSERT_TRUE(GetWindZoneList().empty());
    ParticleRunState state;
    ExternalForcesModule::PrepareWindZones(state, 3.0f);
    EXPECT_TRUE(state.windZones.empty());
    ParticleArrays p = Particles(2);
    ExternalForcesModule().Update(WorldSpace(), state, p, 0, 2, 0.02f);
    ExpectVector(Vector3f(0, 0, 0), p.velocity[1], 0.0f);
}

TEST(ExternalForcesModule, DirectionalZoneAddsItsAxisTimesStrengthAndMultiplier)
{
    // Main 2 with no pulse and multiplier 0.5: (0, 0, 1) x dt every step, at any distance.
    ParticleRunState state;
    state.windZones.push_back(Zone(0, Vector3f(1000, 0, 0), Vector3f(0, 0, 1), 1.0f,
                                   ExternalForcesModule::PulsedStrength(2.0f, 0.0f, 1.0f, 7.0f)));
    ExternalForcesModule module;
    module.multiplier = 0.5f;
    ParticleArrays p = Particles(3);
    p.position[2] = Vector3f(-500, 30, 2);
    module.Update(WorldSpace(), state, p, 1, 3, 0.02f);
    ExpectVector(Vector3f(0, 0, 0), p.velocity[0], 0.0f);
    ExpectVector(Vector3f(0, 0, 0.02f), p.velocity[1], 1e-6f);
    ExpectVector(Vector3f(0, 0, 0.02f), p.velocity[2], 1e-6f);
    module.Update(WorldSpace(), state, p, 1, 3, 0.02f);
    ExpectVector(Vector3f(0, 0, 0.04f), p.velocity[1], 1e-6f);
}

TEST(ExternalForcesModule, PulseAtTimeZeroGivesOnePointNineNineNineOfMain)
{
    EXPECT_NEAR(3.0f * 1.999f, ExternalForcesModule::PulsedStrength(3.0f, 1.0f, 0.5f, 0.0f), 1e-5f);
    const float t = 2.0f, f = 0.25f, pi = 3.14159265f;
    const float expected = 1.0f + 0.5f * 0.333f * (std::cos(pi * t * f) + std::cos(0.375f * pi * t * f) +
                                                   std::cos(0.05f * pi * t * f));
    EXPECT_NEAR(expected, ExternalForcesModule::PulsedStrength(1.0f, 0.5f, f, t), 1e-5f);
}

TEST(ExternalForcesModule, SphericalZonePullsTowardsItsCentreWithQuadraticFalloff)
{
    ParticleRunState state;
    state.boundsMin = Vector3f(-1, -1, -1);
    state.boundsMax = Vector3f(1, 1, 1);
    state.windZones.push_back(Zone(1, Vector3f(2, 0, 0), Vector3f(0, 0, 1), 4.0f, 10.0f));
    ParticleArrays p = Particles(3);
    p.position[0] = Vector3f(0, 0, 0);  // radius / 2 away: 1 - 0.25
    p.position[1] = Vector3f(2, 0, 0);  // at the centre: no direction
    p.position[2] = Vector3f(2, 0, -5); // beyond the radius
    ExternalForcesModule().Update(WorldSpace(), state, p, 0, 3, 0.1f);
    ExpectVector(Vector3f(0.75f, 0, 0), p.velocity[0], 1e-5f);
    ExpectVector(Vector3f(0, 0, 0), p.velocity[1], 0.0f);
    ExpectVector(Vector3f(0, 0, 0), p.velocity[2], 1e-6f);
}

TEST(ExternalForcesModule, SphericalZoneThatMissesTheBoundsHasNoEffect)
{
    ParticleRunState state;
    state.boundsMin = Vector3f(-1, -1, -1);
    state.boundsMax = Vector3f(1, 1, 1);
    // The box is 3 away from the centre, the radius only 2.9 (a particle within it is still left alone).
    state.windZones.push_back(Zone(1, Vector3f(4, 0, 0), Vector3f(0, 0, 1), 2.9f, 10.0f));
    ParticleArrays p = Particles(1);
    p.position[0] = Vector3f(3.5f, 0, 0);
    ExternalForcesModule().Update(WorldSpace(), state, p, 0, 1, 0.1f);
    ExpectVector(Vector3f(0, 0, 0), p.velocity[0], 0.0f);
}

TEST(ExternalForcesModule, ZonesOfOtherModesAreIgnored)
{
    ParticleRunState state;
    state.boundsMax = Vector3f(1, 1, 1);
    state.windZones.push_back(Zone(2, Vector3f(0, 0, 0), Vector3f(0, 0, 1), 100.0f, 10.0f));
    state.windZones.push_back(Zone(-1, Vector3f(0, 0, 0), Vector3f(0, 1, 0), 100.0f, 10.0f));
    ParticleArrays p = Particles(1);
    p.position[0] = Vector3f(0.5f, 0, 0);
    ExternalForcesModule().Update(WorldSpace(), state, p, 0, 1, 0.1f);
    ExpectVector(Vector3f(0, 0, 0), p.velocity[0], 0.0f);
}

TEST(ExternalForcesModule, LocalSpaceSystemSeesTheAxisTurnedIntoItsFrame)
{
    ParticleRunState state;
    // The system is turned a quarter about y and moved: world +z is its local -x.
    state.localToWorld.SetTRS(Vector3f(5, 0, 0), Quaternionf(0, 0.70710678f, 0, 0.70710678f), Vector3f(1, 1, 1));
    state.windZones.push_back(Zone(0, Vector3f(0, 0, 0), Vector3f(0, 0, 1), 1.0f, 1.0f));
    ParticleMainSettings settings;
    settings.moveWithTransform = true;
    ParticleArrays p = Particles(1);
    ExternalForcesModule().Update(settings, state, p, 0, 1, 1.0f);
    ExpectVector(Vector3f(-1, 0, 0), p.velocity[0], 1e-5f);
}

TEST(ExternalForcesModule, LocalSpaceSystemSeesTheSphereCentreInItsFrame)
{
    ParticleRunState state;
    state.localToWorld.SetTRS(Vector3f(10, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    state.boundsMin = Vector3f(-1, -1, -1);
    state.boundsMax = Vector3f(1, 1, 1);
    // World (12, 0, 0) is local (2, 0, 0): a particle at the local origin is pulled along +x.
    state.windZones.push_back(Zone(1, Vector3f(12, 0, 0), Vector3f(0, 0, 1), 4.0f, 1.0f));
    ParticleMainSettings settings;
    settings.moveWithTransform = true;
    ParticleArrays p = Particles(1);
    ExternalForcesModule().Update(settings, state, p, 0, 1, 1.0f);
    ExpectVector(Vector3f(0.75f, 0, 0), p.velocity[0], 1e-5f);
}

TEST(ExternalForcesModule, SnapshotFollowsTheEngineListOfZones)
{
    // The list the tree winds read: in the order added, once each, and without removed zones.
    WindZone a, b;
    a.radius = 1.0f;
    b.radius = 2.0f;
    ZoneRegistration first(a), second(b), again(a);
    ParticleRunState state;
    ExternalForcesModule::PrepareWindZones(state, 0.0f);
    ASSERT_EQ(2u, state.windZones.size());
    EXPECT_EQ(1.0f, state.windZones[0].radius);
    EXPECT_EQ(2.0f, state.windZones[1].radius);
    RemoveWindZone(a);
    ExternalForcesModule::PrepareWindZones(state, 0.0f);
    ASSERT_EQ(1u, state.windZones.size());
    EXPECT_EQ(2.0f, state.windZones[0].radius);
}

class ExternalForcesFrameTest : public ParticleSystemFixture
{
};

TEST_F(ExternalForcesFrameTest, SnapshotTakesPositionUnnormalisedAxisAndPulsedStrength)
{
    ParticleSystem& holder = MakeSystem();
    Transform* transform = holder.GetGameObject().GetTransformPtr();
    transform->SetPosition(Vector3f(1, 2, 3));
    transform->SetRotation(Quaternionf(0, 0.70710678f, 0, 0.70710678f));
    transform->SetLocalScale(Vector3f(2, 2, 2));
    WindZone source;
    source.transform = transform;
    source.mode = 1;
    source.radius = 7.0f;
    source.windMain = 2.0f;
    source.windPulseMagnitude = 1.0f;
    source.windPulseFrequency = 0.5f;
    ZoneRegistration registration(source);
    ParticleRunState state;
    ExternalForcesModule::PrepareWindZones(state, 0.0f);
    ASSERT_EQ(1u, state.windZones.size());
    const WindZoneSnapshot& zone = state.windZones[0];
    ExpectVector(Vector3f(1, 2, 3), zone.position, 1e-5f);
    ExpectVector(Vector3f(2, 0, 0), zone.axis, 1e-5f);
    EXPECT_EQ(1, zone.mode);
    EXPECT_EQ(7.0f, zone.radius);
    EXPECT_NEAR(2.0f * 1.999f, zone.strength, 1e-5f);
    ExternalForcesModule::FreeWindZones(state);
    EXPECT_TRUE(state.windZones.empty());
}

TEST_F(ExternalForcesFrameTest, ZonesPushParticlesDuringTheFrameOnlyWithTheModuleOn)
{
    struct Case
    {
        const char* what;
        bool module;
        int zoneMode; // -1: no zone
        Vector3f zonePosition;
        Vector3f expectedVelocity;
    };
    // One step of 0.02 s with main 5 (no pulse) and multiplier 2: k dt = 0.2. The particle sits
    // at the origin; its bounds reach 0.71 either way (start size 1).
    const Case cases[] = {
        {"module off", false, WindZone::kDirectional, Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
        {"no zone", true, -1, Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
        {"directional, along the zone's axis", true, WindZone::kDirectional, Vector3f(30, 0, 0), Vector3f(0, 0, 0.2f)},
        // Distance 1 of radius 4: 1 - (1/4)^2 of the push, towards the centre.
        {"spherical, within reach", true, WindZone::kSpherical, Vector3f(1, 0, 0), Vector3f(0.1875f, 0, 0)},
        {"spherical, bounds out of reach", true, WindZone::kSpherical, Vector3f(10, 0, 0), Vector3f(0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ParticleSystem& holder = MakeSystem();
        holder.GetGameObject().GetTransformPtr()->SetPosition(c.zonePosition);
        WindZone zone;
        zone.transform = holder.GetGameObject().GetTransformPtr();
        zone.mode = c.zoneMode < 0 ? WindZone::kDirectional : c.zoneMode;
        zone.radius = 4.0f;
        zone.windMain = 5.0f;
        zone.windPulseMagnitude = 0.0f;

        ParticleSystem& system = MakeSystem();
        system.GetShapeModule().SetEnabled(false);
        system.GetEmissionModule().GetRate().scalar = 0.0f;
        system.GetInitialModule().startSpeed.scalar = 0.0f;
        system.GetInitialModule().startLifetime.scalar = 10.0f;
        system.GetMainSettings().moveWithTransform = false;
        system.Emit(1);
        ASSERT_EQ(1u, system.GetParticleCount());
        RunFrames(system, 1, 0.02f); // the bounds of the particle as it is

        std::unique_ptr<ZoneRegistration> registration;
        if (c.zoneMode >= 0)
            registration = std::make_unique<ZoneRegistration>(zone);
        system.GetExternalForcesModule().SetEnabled(c.module);
        system.GetExternalForcesModule().multiplier = 2.0f;
        RunFrames(system, 1, 0.02f);
        ExpectVector(c.expectedVelocity, system.GetParticles().velocity[0], 1e-5f);
        EXPECT_TRUE(system.GetState().windZones.empty()) << "nothing of the snapshot survives the frame";
    }
}

TEST_F(ExternalForcesFrameTest, StoredFormKeepsEnabledAndMultiplier)
{
    ParticleSystem& source = MakeSystem();
    source.GetExternalForcesModule().SetEnabled(true);
    source.GetExternalForcesModule().multiplier = -3.5f;
    dynamic_array<uint8_t> data(kMemTempAlloc);
    WriteObjectToVector(source, data);
    ParticleSystem& read = MakeSystem();
    ASSERT_TRUE(ReadObjectFromVector(read, data));
    EXPECT_TRUE(read.GetExternalForcesModule().GetEnabled());
    EXPECT_EQ(-3.5f, read.GetExternalForcesModule().multiplier);
}
