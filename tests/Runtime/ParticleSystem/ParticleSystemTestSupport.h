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
