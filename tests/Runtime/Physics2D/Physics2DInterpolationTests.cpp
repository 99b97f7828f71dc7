// Poses shown between fixed steps: an interpolating body is drawn between its last two
// step poses by the share of the fixed step the frame clock has run past the fixed clock;
// a body without interpolation shows its last step pose.
#include <cmath>
#include <vector>
#include <box2d/box2d.h>
#include "Physics2DTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

namespace Physics2DInterpolationTestsFile
{
using namespace physics2dtest;

TEST_F(Physics2DTest, InterpolatedBodyIsDrawnBetweenItsLastTwoStepPoses)
{
    playertest::RegisterPlayerClasses();
    playertest::ScriptedClockScope clock(100.0);
    TimeManager& time = playertest::CreateTimeManager();
    time.AfterLoad(AfterLoadMode::Default);
    time.ResetClocks(TimeManager::kResetPlaying);

    Orvex::GameObject& smooth = MakeObject("Smooth", Vector3f(0.0f, 10.0f, 0.0f));
    Add<CircleCollider2D>(smooth);
    Rigidbody2D& smoothBody = Add<Rigidbody2D>(smooth);
    smoothBody.SetInterpolation(kInterpolateInterpolate);
    Orvex::GameObject& plain = MakeObject("Plain", Vector3f(5.0f, 10.0f, 0.0f));
    Add<CircleCollider2D>(plain);
    Rigidbody2D& plainBody = Add<Rigidbody2D>(plain);

    IPhysics2D& physics = *GetPhysics2DInterface();
    int checkedFrames = 0;
    for (int frame = 0; frame < 12; ++frame)
    {
        clock.Advance(0.03);
        time.Update();
        float previousY = smoothBody.GetBody()->GetPosition().y;
        float currentY = previousY;
        int steps = 0;
        while (time.NextFixedStep())
        {
            previousY = smoothBody.GetBody()->GetPosition().y;
            physics.Simulate();
            currentY = smoothBody.GetBody()->GetPosition().y;
            ++steps;
        }
        physics.Interpolate();
        EXPECT_FLOAT_EQ(plainBody.GetBody()->GetPosition().y, plain.GetTransformPtr()->GetPosition().y);
        // Frames after one fixed step at least, once two step poses are known.
        if (steps == 0 || frame < 2)
            continue;
        const float share = float((time.GetCurTime() - time.GetFixedTime()) / time.GetFixedDeltaTime());
        ASSERT_GE(share, 0.0f);
        ASSERT_LE(share, 1.0f);
        EXPECT_NEAR(previousY + (currentY - previousY) * share, smooth.GetTransformPtr()->GetPosition().y, 1e-4f);
        ++checkedFrames;
    }
    EXPECT_GT(checkedFrames, 0);
    playertest::DestroyManager(kTimeManager);
}
// An extrapolating body is drawn ahead of its last step pose by its velocity times the time
// the frame clock has run past the fixed clock; without angular speed it keeps its rotation.
TEST_F(Physics2DTest, ExtrapolatedBodyIsDrawnAheadByItsVelocity)
{
    playertest::RegisterPlayerClasses();
    playertest::ScriptedClockScope clock(100.0);
    TimeManager& time = playertest::CreateTimeManager();
    time.AfterLoad(AfterLoadMode::Default);
    time.ResetClocks(TimeManager::kResetPlaying);

    Orvex::GameObject& ahead = MakeObject("Ahead", Vector3f(0.0f, 0.0f, 2.0f));
    Add<CircleCollider2D>(ahead);
    Rigidbody2D& body = Add<Rigidbody2D>(ahead);
    body.SetGravityScale(0.0f);
    body.SetInterpolation(kInterpolateExtrapolate);
    body.SetSleepMode(kSleepNever);
    body.SetRotation(30.0f);
    body.SetVelocity(Vector2f(4.0f, -2.0f));

    IPhysics2D& physics = *GetPhysics2DInterface();
    int checkedFrames = 0;
    for (int frame = 0; frame < 10; ++frame)
    {
        clock.Advance(0.03);
        time.Update();
        int steps = 0;
        while (time.NextFixedStep())
        {
            physics.Simulate();
            ++steps;
        }
        const b2Vec2 stepped = body.GetBody()->GetPosition();
        physics.Interpolate();
        if (steps == 0 || frame < 1)
            continue;
        const float elapsed = float(time.GetCurTime()) - float(time.GetFixedTime());
        const Vector3f shown = ahead.GetTransformPtr()->GetPosition();
        EXPECT_NEAR(stepped.x + 4.0f * elapsed, shown.x, 1e-4f);
        EXPECT_NEAR(stepped.y - 2.0f * elapsed, shown.y, 1e-4f);
        EXPECT_FLOAT_EQ(2.0f, shown.z);
        const Quaternionf q = ahead.GetTransformPtr()->GetRotation();
        EXPECT_NEAR(30.0f, 2.0f * std::atan2(q.z, q.w) * 57.29578f, 1e-3f);
        ++checkedFrames;
    }
    EXPECT_GT(checkedFrames, 0);
    playertest::DestroyManager(kTimeManager);
}

// The module's frame-loop hooks: the fixed-step one steps the world, the once-a-frame one
// draws an interpolating body between its step poses.
TEST_F(Physics2DTest, TheFrameLoopHooksStepTheWorldAndSmoothItsBodies)
{
    playertest::RegisterPlayerClasses();
    playertest::ScriptedClockScope clock(100.0);
    TimeManager& time = playertest::CreateTimeManager();
    time.AfterLoad(AfterLoadMode::Default);
    time.ResetClocks(TimeManager::kResetPlaying);
    const PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    ASSERT_NE(nullptr, hooks.Physics2DFixedUpdate);
    ASSERT_NE(nullptr, hooks.Physics2DFrameUpdate);

    Orvex::GameObject& smooth = MakeObject("Smooth", Vector3f(0.0f, 10.0f, 0.0f));
    Add<CircleCollider2D>(smooth);
    Rigidbody2D& body = Add<Rigidbody2D>(smooth);
    body.SetInterpolation(kInterpolateInterpolate);
    int smoothedFrames = 0;
    for (int frame = 0; frame < 12; ++frame)
    {
        clock.Advance(0.03);
        time.Update();
        while (time.NextFixedStep())
            hooks.Physics2DFixedUpdate();
        hooks.Physics2DFrameUpdate();
        // Past the first step pose the drawn height trails the body's by part of a step.
        if (smooth.GetTransformPtr()->GetPosition().y > body.GetBody()->GetPosition().y + 1e-5f)
            ++smoothedFrames;
    }
    EXPECT_LT(body.GetBody()->GetPosition().y, 10.0f);
    EXPECT_GT(smoothedFrames, 0);
    playertest::DestroyManager(kTimeManager);
}
} // namespace Physics2DInterpolationTestsFile
