// The flare entries and their per-camera visibility: handles reused after a delete, cameras
// registered with one value per entry, and the fade in and out.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/GI/FlareManager.h"

namespace
{
// Any address stands for a camera: the manager only keys by it.
const Camera& FakeCamera(int n)
{
    // Aligned as a camera: a reference must be, even one that is never read.
    alignas(16) static char cameras[4][16];
    return *reinterpret_cast<const Camera*>(cameras[n]);
}
} // namespace

TEST(FlareVisibility, RisesToOneIn1OverFadeSpeedSecondsAndFallsIn2)
{
    const float fadeSpeed = 4.0f;
    const float dt = 0.01f;
    float value = 0.0f;
    int steps = 0;
    while (value < 1.0f && steps < 1000)
    {
        value = StepFlareVisibility(value, 1.0f, fadeSpeed, dt);
        ++steps;
    }
    EXPECT_NEAR(steps * dt, 1.0f / fadeSpeed, dt);
    steps = 0;
    while (value > 0.0f && steps < 1000)
    {
        value = StepFlareVisibility(value, 0.0f, fadeSpeed, dt);
        ++steps;
    }
    EXPECT_NEAR(steps * dt, 2.0f / fadeSpeed, dt);
    EXPECT_FLOAT_EQ(StepFlareVisibility(0.5f, 0.5f, fadeSpeed, dt), 0.5f);
}

TEST(FlareManager, ReusesDeletedHandlesWithTheirVisibilityReset)
{
    FlareManager manager;
    EXPECT_EQ(manager.AddFlare(), 0);
    EXPECT_EQ(manager.AddFlare(), 1);
    manager.AddCamera(FakeCamera(0));
    ASSERT_NE(manager.GetVisibility(FakeCamera(0)), nullptr);
    EXPECT_EQ(manager.GetVisibility(FakeCamera(0))->size(), 2u);
    manager.StepVisibility(FakeCamera(0), {1.0f, 1.0f}, 0.1f);
    EXPECT_FLOAT_EQ((*manager.GetVisibility(FakeCamera(0)))[0], 0.3f);
    manager.DeleteFlare(0);
    EXPECT_FALSE(manager.GetEntries()[0].inUse);
    EXPECT_EQ(manager.AddFlare(), 0);
    EXPECT_FLOAT_EQ((*manager.GetVisibility(FakeCamera(0)))[0], 0.0f);
    EXPECT_FLOAT_EQ((*manager.GetVisibility(FakeCamera(0)))[1], 0.3f);
    EXPECT_EQ(manager.AddFlare(), 2);
    EXPECT_EQ(manager.GetVisibility(FakeCamera(0))->size(), 3u);
    EXPECT_EQ(manager.GetEntries()[2].ignoreLayers, ~0u);
    EXPECT_FLOAT_EQ(manager.GetEntries()[2].fadeSpeed, 3.0f);
    manager.RemoveCamera(FakeCamera(0));
    EXPECT_EQ(manager.GetVisibility(FakeCamera(0)), nullptr);
    EXPECT_EQ(manager.GetVisibility(FakeCamera(1)), nullptr);
}
