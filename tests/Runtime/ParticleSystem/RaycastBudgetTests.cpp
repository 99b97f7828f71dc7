#include <gtest/gtest.h>
#include <vector>
#include "Runtime/ParticleSystem/RaycastBudget.h"

namespace
{
RaycastBudgetEntry WorldSystem(int quality, int particles)
{
    RaycastBudgetEntry e;
    e.active = true;
    e.worldCollision = true;
    e.quality = quality;
    e.particleCount = particles;
    return e;
}
} // namespace

TEST(RaycastBudget, SharersTakeAShareThenTheRest)
{
    RaycastBudgetEntry entries[] = {WorldSystem(1, 10), WorldSystem(1, 50), WorldSystem(1, 100)};
    DistributeRaycastBudget(entries, 3, 100);
    EXPECT_EQ(10, entries[0].raycastBudget);
    EXPECT_EQ(50, entries[1].raycastBudget);
    EXPECT_EQ(40, entries[2].raycastBudget);
}

TEST(RaycastBudget, QualityZeroRaysEveryParticleOutsideTheShare)
{
    RaycastBudgetEntry entries[] = {WorldSystem(0, 500), WorldSystem(1, 30), WorldSystem(1, 30)};
    entries[1].active = false;
    DistributeRaycastBudget(entries, 3, 20);
    EXPECT_EQ(500, entries[0].raycastBudget);
    EXPECT_EQ(0, entries[1].raycastBudget) << "inactive";
    EXPECT_EQ(20, entries[2].raycastBudget);
}

TEST(RaycastBudget, QualityTwoTakesPartOneFrameInFive)
{
    RaycastBudgetEntry entries[] = {WorldSystem(2, 10), WorldSystem(1, 10)};
    std::vector<int> framesWithRays;
    for (int frame = 1; frame <= 15; ++frame)
    {
        DistributeRaycastBudget(entries, 2, 100);
        if (entries[0].raycastBudget > 0)
            framesWithRays.push_back(frame);
        EXPECT_EQ(10, entries[1].raycastBudget) << "quality 1 takes part every frame";
    }
    EXPECT_EQ((std::vector<int>{5, 10, 15}), framesWithRays);
}

TEST(RaycastBudget, NegativeTotalGivesNothing)
{
    RaycastBudgetEntry entries[] = {WorldSystem(1, 10)};
    DistributeRaycastBudget(entries, 1, -5);
    EXPECT_EQ(0, entries[0].raycastBudget);
}
