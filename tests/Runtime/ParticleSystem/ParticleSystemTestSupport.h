#pragma once
// A time manager, the particle classes and game objects with a particle system, cleaned up
// after each test.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/ParticleSystem/ParticleSystem.h"

namespace Orvex
{
class GameObject;
}

// The world the fixtures share, for fixtures that derive from another test base.
void SetUpParticleTestWorld();
// Destroys the objects' hierarchies and the time manager.
void TearDownParticleTestWorld(std::vector<Orvex::GameObject*>& objects);
// A new system at the origin with the given seed, stopped and empty; its object joins objects.
ParticleSystem& MakeTestParticleSystem(std::vector<Orvex::GameObject*>& objects, uint32_t seed);

class ParticleSystemFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new system at the origin with the given seed, stopped and empty.
    ParticleSystem& MakeSystem(uint32_t seed = 1234);
    // Steps the system synchronously, frame by frame.
    static void RunFrames(ParticleSystem& system, int frames, float dt);

    std::vector<Orvex::GameObject*> objects;
};
