// Achievements over the game controller's records, reported to the local game service
// through the engine's social API.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Flow/FlowSettings.h"
#include "Game/Flow/GameController.h"
#include "Platform/GameService/LocalGameService.h"
#include "Platform/Host/HostMainQueue.h"
#include "Runtime/iOS/GameCenterCallbackQueue.h"
#include "Runtime/iOS/GameCenterPlatform.h"
#include "Runtime/iOS/ScriptBindings/GameCenterEntryPoints.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GameCenterPlatform.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "tests/TestSupport/TestTempFolder.h"
#include "../GameFlowTestSupport.h"

using Game::AchievementsController;
using Game::GameController;
using namespace OrvexEngine::SocialPlatforms;

namespace flowtest
{
namespace
{
void ResetSocialPlatform()
{
    GameCenter::GameCenterPlatform::s_AuthenticateCallback.Clear();
    GameCenter::GameCenterPlatform::s_AchievementLoaderCallback.Clear();
    GameCenter::GameCenterPlatform::s_ProgressCallback.Clear();
    GameCenter::GameCenterPlatform::m_LocalUser = nullptr;
    ActivePlatform::_active = nullptr;
}

class AchievementsControllerTest : public GameFlowTest
{
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        ResetGameCenterBridge();
        GetLocalGameService().Close();
        GetLocalGameService().SetAvailable(true);
        // As in the player: the service's answers touch script objects, on the main thread only.
        GetLocalGameService().SetHandlerDispatcher(&PostToHostMainQueue);
        m_ServicePath = TestTempFolder("GameFlow") + "/LocalGameService.txt";
        std::filesystem::remove(m_ServicePath);
        std::string error;
        ASSERT_TRUE(GetLocalGameService().Open(m_ServicePath, &error)) << error;
        m_PreviousSide = GetGameCenterScriptingSide();
        SetGameCenterScriptingSide(&GetGameCenterEntryPoints());
        ResetSocialPlatform();
        controller = &StartController();
        achievements = &AddFlowScript<AchievementsController>("Achievements");
        Settle();
        ASSERT_TRUE(OrvexEngine::Social::get_localUser()->get_authenticated());
    }

    void TearDown() override
    {
        Settle();
        GetLocalGameService().SetHandlerDispatcher(nullptr);
        ResetGameCenterBridge();
        GetLocalGameService().Close();
        ResetSocialPlatform();
        GetGameCenterEntryPoints().ReleaseTextures();
        SetGameCenterScriptingSide(m_PreviousSide);
        GameFlowTest::TearDown();
    }

    static void Settle()
    {
        GetLocalGameService().WaitUntilIdle();
        while (DrainHostMainQueue() != 0 || GetPendingGameCenterCallbackCount() != 0)
        {
            RunPendingGameCenterCallback();
            GetLocalGameService().WaitUntilIdle();
        }
    }

    // The percentages the service holds, by identifier.
    static std::map<std::string, double> Reported()
    {
        std::map<std::string, double> reported;
        GetLocalGameService().LoadAchievements([&](const std::vector<GameServiceAchievement>& all, const std::string&) {
            for (const GameServiceAchievement& a : all)
                reported[a.identifier] = a.percentComplete;
        });
        Settle();
        return reported;
    }

    GameController* controller = nullptr;
    AchievementsController* achievements = nullptr;

private:
    std::string m_ServicePath;
    GameCenterScriptingSide* m_PreviousSide = nullptr;
};
} // namespace

TEST_F(AchievementsControllerTest, ACompletedAchievementIsReportedShownAndWrittenOnce)
{
    const std::string id = Game::FlowSettings::achievementPrefix + "99problems";
    achievements->UpdateLocalAchievementProgressDirect("99problems", 98);
    EXPECT_EQ(98, controller->GetAchievementProgress("99problems")) << "the controller's own list is changed";
    saves = 0;
    GameController::UpdateLocalAchievementProgress("99problems", 1);
    Settle();
    EXPECT_EQ(99, controller->GetAchievementProgress("99problems"));
    EXPECT_EQ(1, saves);
    EXPECT_NE(std::string::npos, ReadFile(SavePath()).find("ID=\"99problems\" Progress=\"99\" Goal=\"99\""));
    EXPECT_EQ(std::vector<std::string>{"DisplayAchievement 99problems"}, menus.calls);
    std::map<std::string, double> reported = Reported();
    ASSERT_EQ(1u, reported.count(id));
    EXPECT_DOUBLE_EQ(100.0, reported[id]);

    GetLocalGameService().ResetAchievements([](const std::string&) {});
    Settle();
    GameController::UpdateLocalAchievementProgress("99problems", 1);
    Settle();
    EXPECT_EQ(99, controller->GetAchievementProgress("99problems"));
    EXPECT_EQ(1, saves);
    EXPECT_EQ(1u, menus.calls.size());
    EXPECT_EQ(0u, Reported().count(id)) << "a completed achievement is not reported again";
}

TEST_F(AchievementsControllerTest, WorldAndUniverseChampionFollowTheTotalOfCups)
{
    const struct
    {
        int cups;
        float world, universe;
    } cases[] = {{150, 150, 150}, {250, 210, 250}, {301, 210, 250}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cups);
        achievements->UpdateWorldAndUniverseChampion(c.cups);
        EXPECT_EQ(c.world, controller->GetAchievementProgress("worldchampion"));
        EXPECT_EQ(c.universe, controller->GetAchievementProgress("universechampion"));
    }
    Settle();
    EXPECT_DOUBLE_EQ(100.0, Reported()[Game::FlowSettings::achievementPrefix + "worldchampion"]);
}

TEST_F(AchievementsControllerTest, TheServiceStateIsMergedIntoTheLocalRecords)
{
    controller->UpdateAchievement("topscorer", 30, 100, false);
    std::vector<Game::Achievement> remote = {{"topscorer", 50, false}, {"neat", 0, true}, {"ownrules", 1, false}};
    controller->UpdateAchievement("ownrules", 3, 5, false);
    saves = 0;
    achievements->SyncAchievments(remote);
    EXPECT_EQ(50, controller->GetAchievementProgress("topscorer"));
    EXPECT_EQ(30, controller->GetAchievementProgress("neat"));
    EXPECT_EQ(3, controller->GetAchievementProgress("ownrules")) << "a lower remote state keeps the local one";
    EXPECT_EQ(1, saves);
}
} // namespace flowtest

namespace flowtest
{
TEST_F(AchievementsControllerTest, TheServicesPercentageRaisesALowerLocalProgress)
{
    controller->UpdateAchievement("topscorer", 30, 100, false);
    GameServiceAchievement remote;
    remote.identifier = Game::FlowSettings::achievementPrefix + "topscorer";
    remote.percentComplete = 50.0;
    GetLocalGameService().ReportAchievement(remote, [](const std::string&) {});
    remote.identifier = Game::FlowSettings::achievementPrefix + "ownrules";
    remote.percentComplete = 20.0;
    GetLocalGameService().ReportAchievement(remote, [](const std::string&) {});
    Settle();
    controller->UpdateAchievement("ownrules", 3, 5, false);
    AchievementsController::SyncOnlineAchievementsWithLocal();
    Settle();
    EXPECT_FLOAT_EQ(50.0f, controller->GetAchievementProgress("topscorer"));
    EXPECT_FLOAT_EQ(3.0f, controller->GetAchievementProgress("ownrules")) << "a lower service state keeps the local one";
    EXPECT_TRUE(AchievementsController::updateAchievementPanels);
}
} // namespace flowtest
