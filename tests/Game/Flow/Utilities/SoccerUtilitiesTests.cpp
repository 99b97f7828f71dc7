#include <gtest/gtest.h>
#include <cmath>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Flow/Utilities/Table.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Time.h"
#include "../GameFlowTestSupport.h"

using Game::SoccerUtilities;

namespace flowtest
{
namespace
{
class SoccerUtilitiesTest : public GameFlowTest
{
};
} // namespace

TEST_F(SoccerUtilitiesTest, StoppedTimeStepsAMillionthOfTheFrame)
{
    SoccerUtilities::StopTime();
    RunFrame(0.02);
    EXPECT_NEAR(0.02f * 0.000001f, SoccerUtilities::DT(), 1e-12f);
    EXPECT_GT(SoccerUtilities::DT(), 0.0f);
    EXPECT_NEAR(0.02f, SoccerUtilities::get_iDT(), 1e-6f);
    SoccerUtilities::ResumeTime();
    RunFrame(0.02);
    EXPECT_NEAR(0.02f, SoccerUtilities::DT(), 1e-6f);
}

TEST(SoccerUtilitiesMaths, MappingAndEasing)
{
    EXPECT_FLOAT_EQ(0.5f, SoccerUtilities::MapValueRange(15, 0, 1, 10, 20, false));
    EXPECT_FLOAT_EQ(1.5f, SoccerUtilities::MapValueRange(25, 0, 1, 10, 20, false));
    EXPECT_FLOAT_EQ(1.0f, SoccerUtilities::MapValueRange(25, 0, 1, 10, 20, true));
    EXPECT_FLOAT_EQ(5.0f, SoccerUtilities::smooth(0, 10, 0.5f));
    EXPECT_NEAR(1.4645f, SoccerUtilities::smooth(0, 10, 0.25f), 1e-3f);
    EXPECT_TRUE(SoccerUtilities::IsApproximatelyEqual(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(SoccerUtilities::IsApproximatelyEqual(1.0f, 1.1f, 0.1f));
    OrvexEngine::Color c = SoccerUtilities::ConvertColorFrom255(255, 0, 51);
    EXPECT_FLOAT_EQ(1.0f, c.r);
    EXPECT_FLOAT_EQ(0.2f, c.b);
    EXPECT_FLOAT_EQ(1.0f, c.a);
}

TEST(SoccerUtilitiesTable, OutOfBoundsGivesTheDefault)
{
    Game::Table<int> table({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(6, table.GetValue(1, 2));
    EXPECT_EQ(0, table.GetValue(2, 0));
    EXPECT_EQ(0, table.GetValue(0, -1));
    EXPECT_EQ(0, Game::Table<int>().GetValue(0, 0));
}

TEST_F(SoccerUtilitiesTest, TheSavePathIsInThePersistentFolder)
{
    EXPECT_EQ(OrvexEngine::RuntimePlatform::IPhonePlayer, OrvexEngine::Application::get_platform());
    EXPECT_EQ(SavePath(), SoccerUtilities::GetSaveGamePath().View());
}

TEST_F(SoccerUtilitiesTest, TheRestartEventStartsWithAHandlerThatDoesNothing)
{
    int restarts = 0;
    Game::LevelEvent::Handler counting = Game::LevelEvent::OfCallable([&] { ++restarts; });
    SoccerUtilities::add_OnLevelRestart(counting);
    SoccerUtilities::OnLevelRestart();
    SoccerUtilities::remove_OnLevelRestart(counting);
    SoccerUtilities::OnLevelRestart();
    EXPECT_EQ(1, restarts);
}
} // namespace flowtest
