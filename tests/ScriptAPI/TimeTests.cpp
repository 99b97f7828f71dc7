#include <gtest/gtest.h>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/TimeManager.h"
#include "ScriptAPI/Time.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/TestSupport/LogCapture.h"

using OrvexEngine::Time;

namespace
{
class TimeApiTest : public scripttest::ScriptHostTest
{
};
} // namespace

TEST_F(TimeApiTest, FrameTimesFollowTheScriptedClock)
{
    const int32_t frame = Time::get_frameCount();
    const float start = Time::get_time();
    const float realStart = Time::get_realtimeSinceStartup();
    RunFrame(0.1);
    EXPECT_EQ(frame + 1, Time::get_frameCount());
    EXPECT_NEAR(0.1f, Time::get_deltaTime(), 1e-5f);
    EXPECT_NEAR(0.1f, Time::get_unscaledDeltaTime(), 1e-5f);
    EXPECT_NEAR(start + 0.1f, Time::get_time(), 1e-5f);
    EXPECT_NEAR(realStart + 0.1f, Time::get_realtimeSinceStartup(), 1e-5f);
    EXPECT_FLOAT_EQ(static_cast<float>(GameTime()), Time::get_time());
    EXPECT_FLOAT_EQ(static_cast<float>(time->GetTimeSinceLevelLoad()), Time::get_timeSinceLevelLoad());
}

TEST_F(TimeApiTest, ScaleZeroPausesGameTimeButNotRealTime)
{
    RunFrame(0.1);
    Time::set_timeScale(0.0f);
    EXPECT_EQ(0.0f, Time::get_timeScale());
    RunFrame(0.1);
    const float paused = Time::get_time();
    const float unscaled = Time::get_unscaledTime();
    const float real = Time::get_realtimeSinceStartup();
    RunFrame(0.1);
    EXPECT_EQ(0.0f, Time::get_deltaTime());
    EXPECT_EQ(paused, Time::get_time());
    EXPECT_NEAR(0.1f, Time::get_unscaledDeltaTime(), 1e-5f);
    EXPECT_NEAR(unscaled + 0.1f, Time::get_unscaledTime(), 1e-5f);
    EXPECT_NEAR(real + 0.1f, Time::get_realtimeSinceStartup(), 1e-5f);

    Time::set_timeScale(2.0f);
    RunFrame(0.1);
    EXPECT_NEAR(0.2f, Time::get_deltaTime(), 1e-5f);
}

TEST_F(TimeApiTest, ScalesOutsideZeroToHundredAreRefusedWithTheLoggedError)
{
    struct Case
    {
        float scale;
        bool accepted;
    };
    const Case cases[] = {{100.0f, true}, {0.0f, true}, {100.5f, false}, {-1.0f, false}, {-0.5f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        Time::set_timeScale(0.5f);
        LogCapture log;
        Time::set_timeScale(c.scale);
        EXPECT_EQ(c.accepted ? c.scale : 0.5f, Time::get_timeScale());
        if (c.accepted)
        {
            EXPECT_TRUE(log.messages.empty());
        }
        else
        {
            ASSERT_EQ(1u, log.messages.size());
            EXPECT_EQ("Time.timeScale is out of range. Needs to be between 0 and 100.", log.messages[0]);
            EXPECT_EQ(kLogModeError, log.modes[0]);
        }
    }
}
