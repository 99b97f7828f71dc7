#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include "PlayerTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "tests/TestSupport/ConsoleCapture.h"

using playertest::ScriptedClockScope;

namespace
{
const char kTimeScaleMessage[] = "Time.timeScale is out of range. Needs to be between 0 and 100.";

class TimeManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        playertest::RegisterPlayerClasses();
        time = &playertest::CreateTimeManager();
        time->AfterLoad(AfterLoadMode::Default);
        time->ResetClocks(TimeManager::kResetPlaying);
    }
    void TearDown() override { playertest::DestroyManager(kTimeManager); }

    // Runs the fixed steps of the frame as the loop does; answers their count.
    int RunFixedSteps()
    {
        int steps = 0;
        while (time->NextFixedStep())
        {
            ++steps;
            EXPECT_TRUE(time->IsUsingFixedTimeStep());
            EXPECT_EQ(time->GetFixedTime(), time->GetCurTime());
            EXPECT_FLOAT_EQ(time->GetFixedDeltaTime(), time->GetDeltaTime());
            EXPECT_LE(time->GetFixedTime(), time->GetFrameTime());
            EXPECT_LT(steps, 100000) << "fixed steps do not end";
            if (steps >= 100000)
                break;
        }
        EXPECT_FALSE(time->IsUsingFixedTimeStep());
        EXPECT_EQ(time->GetFrameTime(), time->GetCurTime());
        return steps;
    }

    // An update and its fixed steps.
    int Frame()
    {
        time->Update();
        return RunFixedSteps();
    }

    ScriptedClockScope clock{100.0};
    TimeManager* time = nullptr;
};
} // namespace

TEST_F(TimeManagerTest, Defaults)
{
    TimeManager& fresh = *time;
    EXPECT_EQ(5, fresh.GetClassIDVirtual());
    EXPECT_FLOAT_EQ(0.02f, fresh.GetFixedDeltaTime());
    EXPECT_EQ(0.33333334f, fresh.GetMaximumTimestep());
    EXPECT_EQ(1.0f, fresh.GetTimeScale());
    EXPECT_EQ(0, fresh.GetFrameCount());
    EXPECT_EQ(50.0f, fresh.GetFixedClock().m_InvDeltaTime);
    EXPECT_EQ(0.02f, fresh.GetFixedClock().m_SmoothDeltaTime);
    // Reset in playing mode.
    EXPECT_EQ(0.02f, fresh.GetFrameClock().m_DeltaTime);
    EXPECT_EQ(50.0f, fresh.GetFrameClock().m_InvDeltaTime);
    EXPECT_EQ(&fresh, &GetTimeManager());
}

TEST_F(TimeManagerTest, ResetNotPlayingLeavesTheFrameDeltaAtZero)
{
    time->ResetClocks(0);
    EXPECT_EQ(0.0f, time->GetFrameClock().m_DeltaTime);
    EXPECT_EQ(0.0f, time->GetFrameClock().m_InvDeltaTime);
    EXPECT_EQ(0.0f, time->GetDeltaTime());
}

TEST_F(TimeManagerTest, FirstFramesAfterAReset)
{
    clock.Advance(0.5);
    // The first update leaves time at 0; one fixed step runs at time 0.
    EXPECT_EQ(1, Frame());
    EXPECT_EQ(0.0, time->GetFrameTime());
    EXPECT_EQ(0.0, time->GetFixedTime());
    EXPECT_EQ(1, time->GetFrameCount());
    EXPECT_DOUBLE_EQ(0.5, time->GetUnscaledTime());

    // The second advances by the default step whatever the real time.
    clock.Advance(0.25);
    EXPECT_EQ(1, Frame());
    EXPECT_DOUBLE_EQ(double(0.02f), time->GetFrameTime());
    EXPECT_FLOAT_EQ(0.02f, time->GetDeltaTime());
    EXPECT_FLOAT_EQ(0.02f, time->GetFixedTime());

    // The third by the real time elapsed since the second.
    clock.Advance(0.05);
    EXPECT_EQ(2, Frame());
    EXPECT_NEAR(double(0.02f) + 0.05, time->GetFrameTime(), 1e-9);
    EXPECT_NEAR(0.05, time->GetDeltaTime(), 1e-7);
    EXPECT_NEAR(0.06, time->GetFixedTime(), 1e-7);
    EXPECT_EQ(3, time->GetFrameCount());
    EXPECT_EQ(3, time->GetRenderFrameCount());
    EXPECT_NEAR(0.8, time->GetUnscaledTime(), 1e-9);
    EXPECT_NEAR(0.05, time->GetUnscaledDeltaTime(), 1e-12);
}

TEST_F(TimeManagerTest, ScaleOneFollowsRealTimeWithoutDrift)
{
    Frame();
    Frame();
    const double start = clock.Now();
    // Uneven frames, none above the maximum step or below the shortest.
    const double steps[] = {0.016, 0.017, 0.0333, 0.001, 0.3, 0.0167, 0.02, 0.00002};
    for (int round = 0; round < 200; ++round)
    {
        for (double step : steps)
        {
            clock.Advance(step);
            Frame();
            EXPECT_EQ(double(0.02f) + (clock.Now() - start), time->GetFrameTime());
            EXPECT_LE(time->GetFixedTime(), time->GetFrameTime());
            EXPECT_LT(time->GetFrameTime() - time->GetFixedTime(), double(time->GetFixedDeltaTime()));
        }
    }
}

TEST_F(TimeManagerTest, AdvanceOfOneFrame)
{
    // Real seconds of the frame, time scale -> expected advance of the frame clock.
    const struct
    {
        double real;
        float scale;
        double advance;
    } cases[] = {
        {2.0, 1.0f, double(0.33333334f)},
        {2.0, 0.5f, double(0.33333334f * 0.5f)},
        {0.5, 2.0f, double(0.33333334f * 2.0f)},
        {0.000001, 1.0f, double(0.00001f)},
        {0.0, 3.0f, double(3.0f * 0.00001f)},
        {0.1, 0.5f, double(0.5f * float(0.1))},
        {0.1, 0.0f, 0.0},
        {2.0, 0.0f, 0.0},
        {0.1, 1.0000005f, 0.1},
    };
    for (const auto& c : cases)
    {
        time->ResetClocks(TimeManager::kResetPlaying);
        time->SetTimeScale(c.scale);
        Frame();
        Frame();
        const double before = time->GetFrameTime();
        clock.Advance(c.real);
        Frame();
        EXPECT_NEAR(c.advance, time->GetFrameTime() - before, 1e-9) << c.real << " s at scale " << c.scale;
    }
}

TEST_F(TimeManagerTest, StallIsCutAndTheNextFrameMeasuredFromItsEnd)
{
    Frame();
    Frame();
    clock.Advance(0.016);
    Frame();
    const double before = time->GetFrameTime();
    clock.Advance(2.0);
    const int stallSteps = Frame();
    EXPECT_NEAR(double(0.33333334f), time->GetFrameTime() - before, 1e-9);
    EXPECT_GE(stallSteps, 16);
    EXPECT_LE(stallSteps, 17);
    const double afterStall = time->GetFrameTime();
    clock.Advance(0.016);
    Frame();
    EXPECT_NEAR(0.016, time->GetFrameTime() - afterStall, 1e-9);
}

TEST_F(TimeManagerTest, TimeScaleZeroStopsTheClocksWithoutDividingByZero)
{
    Frame();
    Frame();
    time->SetTimeScale(0.0f);
    // The fixed clock may still catch up once; after that no step runs.
    clock.Advance(0.05);
    Frame();
    const double frozenFrame = time->GetFrameTime();
    const double frozenFixed = time->GetFixedTime();
    const double unscaledBefore = time->GetUnscaledTime();
    for (int i = 0; i < 10; ++i)
    {
        clock.Advance(0.1);
        EXPECT_EQ(0, Frame());
        EXPECT_EQ(frozenFrame, time->GetFrameTime());
        EXPECT_EQ(frozenFixed, time->GetFixedTime());
        EXPECT_EQ(0.0f, time->GetDeltaTime());
        EXPECT_EQ(1.0f, time->GetInvDeltaTime());
        EXPECT_TRUE(std::isfinite(time->GetSmoothDeltaTime()));
    }
    EXPECT_NEAR(unscaledBefore + 1.0, time->GetUnscaledTime(), 1e-9);
    EXPECT_NEAR(0.1, time->GetUnscaledDeltaTime(), 1e-9);
}

TEST_F(TimeManagerTest, TimeScaleZeroRightAfterAResetGrantsOneStep)
{
    time->SetTimeScale(0.0f);
    EXPECT_EQ(1, Frame());
    clock.Advance(0.1);
    EXPECT_EQ(0, Frame());
    EXPECT_EQ(0.0, time->GetFrameTime());
}

TEST_F(TimeManagerTest, SetTimeScaleAcceptsZeroToHundred)
{
    const struct
    {
        float scale;
        bool accepted;
    } cases[] = {
        {0.0f, true},
        {1.0f, true},
        {100.0f, true},
        {0.25f, true},
        {100.5f, false},
        {-0.1f, false},
        {std::numeric_limits<float>::quiet_NaN(), false},
        {std::numeric_limits<float>::infinity(), false},
    };
    for (const auto& c : cases)
    {
        time->SetTimeScale(0.5f);
        const std::string log = CaptureLog([&] { time->SetTimeScale(c.scale); });
        if (c.accepted)
        {
            EXPECT_EQ(c.scale, time->GetTimeScale());
            EXPECT_EQ(std::string::npos, log.find(kTimeScaleMessage)) << c.scale;
        }
        else
        {
            EXPECT_EQ(0.5f, time->GetTimeScale()) << c.scale;
            EXPECT_NE(std::string::npos, log.find(kTimeScaleMessage)) << c.scale;
        }
    }
}

TEST_F(TimeManagerTest, ConsistencyCheckRepairsStoredValuesSilently)
{
    const struct
    {
        float fixed, maximum;
        float expectedFixed, expectedMaximum;
    } cases[] = {
        {0.0f, 0.33333334f, 0.0001f, 0.33333334f},
        {25.0f, 0.33333334f, 10.0f, 10.0f},
        {0.02f, 0.01f, 0.02f, 0.02f},
        {0.02f, 0.1f, 0.02f, 0.1f},
        {-1.0f, 0.5f, 0.0001f, 0.5f},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.0001f, 0.5f},
        {0.02f, std::numeric_limits<float>::quiet_NaN(), 0.02f, 0.02f},
    };
    for (const auto& c : cases)
    {
        playertest::ReadTimeSettings(*time, c.fixed, c.maximum, 1.0f);
        const std::string log = CaptureLog([&] { time->CheckConsistency(); });
        EXPECT_EQ(c.expectedFixed, time->GetFixedDeltaTime()) << c.fixed;
        EXPECT_EQ(c.expectedMaximum, time->GetMaximumTimestep()) << c.maximum;
        EXPECT_EQ("", log);
    }
}

TEST_F(TimeManagerTest, AfterLoadDerivesTheFixedClock)
{
    playertest::ReadTimeSettings(*time, 0.04f, 0.5f, 2.0f);
    time->AfterLoad(AfterLoadMode::Default);
    EXPECT_EQ(0.04f, time->GetFixedClock().m_SmoothDeltaTime);
    EXPECT_EQ(1.0f / 0.04f, time->GetFixedClock().m_InvDeltaTime);
    EXPECT_EQ(0.5f, time->GetMaximumTimestep());
    EXPECT_EQ(2.0f, time->GetTimeScale());
}

TEST_F(TimeManagerTest, AZeroFixedTimestepDoesNotStepForever)
{
    // Stored data not yet repaired by the consistency check.
    playertest::ReadTimeSettings(*time, 0.0f, 0.33333334f, 1.0f);
    Frame();
    Frame();
    clock.Advance(0.1);
    EXPECT_EQ(0, Frame());
}

TEST_F(TimeManagerTest, LevelLoad)
{
    Frame();
    Frame();
    clock.Advance(0.3);
    Frame();
    const double loadedAt = time->GetFrameTime();
    time->MarkLevelLoaded();

    // The frame after the load does not advance; outside fixed steps the level time is 0.
    clock.Advance(1.5);
    time->Update();
    EXPECT_EQ(loadedAt, time->GetFrameTime());
    RunFixedSteps();
    EXPECT_EQ(0.0, time->GetTimeSinceLevelLoad());

    // The next advances by the default step.
    clock.Advance(0.7);
    time->Update();
    EXPECT_NEAR(double(0.02f), time->GetFrameTime() - loadedAt, 1e-9);
    EXPECT_NEAR(double(0.02f), time->GetTimeSinceLevelLoad(), 1e-9);
    RunFixedSteps();

    clock.Advance(0.01);
    Frame();
    EXPECT_NEAR(0.03, time->GetTimeSinceLevelLoad(), 1e-7);
}

TEST_F(TimeManagerTest, DefaultStepAfterAPause)
{
    Frame();
    Frame();
    clock.Advance(0.016);
    Frame();
    const double before = time->GetFrameTime();
    time->RequestDefaultStep();
    clock.Advance(30.0);
    Frame();
    EXPECT_NEAR(double(0.02f), time->GetFrameTime() - before, 1e-9);
    // Smoothing restarts: the next smoothed delta is that frame's delta.
    EXPECT_EQ(0.0f, time->GetFrameClock().m_SmoothingWeight);
    clock.Advance(0.03);
    Frame();
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), time->GetSmoothDeltaTime());
}

TEST_F(TimeManagerTest, SmoothingWarmsUp)
{
    Frame();
    Frame();
    // Each row: the real length of a frame and the smoothed delta after it.
    float weight = 0.0f;
    float smoothed = 0.0f;
    const double frames[] = {0.02, 0.04, 0.01, 0.03, 0.05};
    // The default step's frame restarted the warm-up.
    EXPECT_EQ(0.0f, time->GetFrameClock().m_SmoothingWeight);
    for (double real : frames)
    {
        clock.Advance(real);
        Frame();
        weight = weight * 0.8f + 0.2f;
        const float a = 0.2f / weight;
        smoothed = (1.0f - a) * smoothed + a * time->GetDeltaTime();
        EXPECT_FLOAT_EQ(weight, time->GetFrameClock().m_SmoothingWeight);
        EXPECT_FLOAT_EQ(smoothed, time->GetSmoothDeltaTime());
    }
    // 0.2, 0.36, 0.488, 0.5904, 0.67232: towards 1.
    EXPECT_NEAR(0.67232f, time->GetFrameClock().m_SmoothingWeight, 1e-6);
}

TEST_F(TimeManagerTest, ActiveClockDuringFixedSteps)
{
    Frame();
    Frame();
    clock.Advance(0.05);
    time->Update();
    ASSERT_TRUE(time->NextFixedStep());
    EXPECT_TRUE(time->IsUsingFixedTimeStep());
    EXPECT_NEAR(0.04, time->GetCurTime(), 1e-7);
    EXPECT_FLOAT_EQ(0.02f, time->GetDeltaTime());
    EXPECT_NEAR(0.02, time->GetActiveClock().m_LastTime, 1e-7);
    EXPECT_EQ(50.0f, time->GetInvDeltaTime());
    ASSERT_TRUE(time->NextFixedStep());
    EXPECT_NEAR(0.06, time->GetCurTime(), 1e-7);
    EXPECT_FALSE(time->NextFixedStep());
    EXPECT_NEAR(0.07, time->GetCurTime(), 1e-7);
    EXPECT_NEAR(0.05, time->GetDeltaTime(), 1e-7);
}

TEST_F(TimeManagerTest, InstallsItselfAsTheCoreTimeSource)
{
    Frame();
    Frame();
    clock.Advance(0.05);
    time->Update();
    TimeSourceInterface* source = GetTimeSource();
    ASSERT_NE(nullptr, source);
    ASSERT_TRUE(time->NextFixedStep());
    EXPECT_EQ(time->GetFrameTime(), source->GetFrameTime());
    EXPECT_EQ(time->GetFixedTime(), source->GetFixedTime());
    EXPECT_EQ(time->GetFixedTime(), source->GetCurTime());
    EXPECT_EQ(3, source->GetFrameCount());
    while (time->NextFixedStep())
    {
    }
    EXPECT_EQ(time->GetFrameTime(), source->GetCurTime());

    playertest::DestroyManager(kTimeManager);
    EXPECT_EQ(nullptr, GetTimeSource());
    time = &playertest::CreateTimeManager();
}

TEST_F(TimeManagerTest, RealtimeSinceStartupCountsFromTheReset)
{
    clock.Advance(2.5);
    EXPECT_DOUBLE_EQ(2.5, time->GetRealtimeSinceStartup());
    time->ResetClocks(TimeManager::kResetPlaying);
    EXPECT_EQ(0.0, time->GetRealtimeSinceStartup());
    EXPECT_EQ(0, time->GetFrameCount());
    EXPECT_EQ(0.0, time->GetUnscaledTime());
}

TEST_F(TimeManagerTest, StoredFields)
{
    // The manager's own tree: its fields under "Base" of its class.
    TypeTree tree;
    GenerateTypeTree(*time, tree, 0);
    ASSERT_EQ(4u, tree.Nodes().size());
    EXPECT_STREQ("Base", tree.Root().GetName());
    EXPECT_STREQ("TimeManager", tree.Root().GetType());
    const char* names[] = {"Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale"};
    TypeTreeIterator node = tree.Root().FirstChild();
    for (const char* name : names)
    {
        ASSERT_FALSE(node.IsNull());
        EXPECT_STREQ(name, node.GetName());
        EXPECT_STREQ("float", node.GetType());
        EXPECT_EQ(4, node.GetNode().m_ByteSize);
        EXPECT_EQ(0x800u, node.GetNode().m_MetaFlag);
        node = node.NextSibling();
    }
}

TEST_F(TimeManagerTest, WriteAndReadBack)
{
    playertest::ReadTimeSettings(*time, 0.01f, 0.25f, 0.75f);
    dynamic_array<uint8_t> bytes;
    StreamWriteTransfer write(bytes, 0);
    time->VirtualRedirectTransfer(write);
    ASSERT_EQ(12u, bytes.size());

    TimeManager& other = playertest::CreateTimeManager();
    time = &other;
    StreamReadTransfer read(bytes.data(), bytes.size(), 0, kMemManager);
    other.VirtualRedirectTransfer(read);
    EXPECT_FALSE(read.HasFailed());
    EXPECT_EQ(0.01f, other.GetFixedDeltaTime());
    EXPECT_EQ(0.25f, other.GetMaximumTimestep());
    EXPECT_EQ(0.75f, other.GetTimeScale());

    // The same values in the other byte order.
    dynamic_array<uint8_t> swapped(bytes);
    for (size_t i = 0; i < swapped.size(); i += 4)
    {
        std::swap(swapped[i], swapped[i + 3]);
        std::swap(swapped[i + 1], swapped[i + 2]);
    }
    playertest::ReadTimeSettings(other, 1.0f, 1.0f, 1.0f);
    SwappedStreamReadTransfer swappedRead(swapped.data(), swapped.size(), kSwapEndianess, kMemManager);
    other.VirtualRedirectTransfer(swappedRead);
    EXPECT_EQ(0.01f, other.GetFixedDeltaTime());
    EXPECT_EQ(0.25f, other.GetMaximumTimestep());
    EXPECT_EQ(0.75f, other.GetTimeScale());
}
