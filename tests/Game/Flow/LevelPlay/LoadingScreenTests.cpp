#include <algorithm>
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/LoadingScreen.h"
#include "LevelTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace
{
using Game::GameController;
using Game::InterstitialLink;
using Game::LoadingScreen;

std::vector<std::string> gLoads;
int gUnloads = 0;
Ref<ScriptingObject> RecordUnload()
{
    ++gUnloads;
    return nullptr;
}
Ref<ScriptingObject> RecordLoad(const ScriptString& level)
{
    gLoads.push_back(std::string(level.View()));
    return nullptr;
}

// The loading scene over recorded engine loads: this test player has no scenes to load.
class LoadingScreenTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        gLoads.clear();
        gUnloads = 0;
        LoadingScreen::engineLoads = {&RecordUnload, &RecordLoad};
        game = &StartController();
        game->nextScene = ScriptString("Chapter_1_Level_2");
        InterstitialLink::current = &interstitials;
    }
    void TearDown() override
    {
        LevelTest::TearDown();
        LoadingScreen::engineLoads = LoadingScreen::kEngineLoads;
    }
    LoadingScreen& Open()
    {
        Ref<LoadingScreen> screen = New("LoadingScreen")->AddComponent<LoadingScreen>();
        return *screen;
    }
    static int Loads()
    {
        return int(std::count(gLoads.begin(), gLoads.end(), std::string("Chapter_1_Level_2")));
    }
};

TEST_F(LoadingScreenTest, WithAdsOffTheTargetStartsLoadingInTheFirstFrame)
{
    GameController::adsAway = true;
    Open();
    Frame(1.0 / 60.0);
    EXPECT_EQ(1, effects.spriteFlushes) << "loading started";
    EXPECT_EQ(1, Loads());
    EXPECT_EQ(2, gUnloads) << "at start and before the load";
    EXPECT_EQ(0, interstitials.requests);
    RunFor(0.5);
    EXPECT_EQ(1, Loads());
}

TEST_F(LoadingScreenTest, AnInterstitialArrivingAfterTheTimeoutDoesNotDelayLoading)
{
    Open();
    Frame(1.0 / 60.0);
    EXPECT_EQ(1, interstitials.requests);
    RunFor(4.9);
    EXPECT_EQ(0, effects.spriteFlushes);
    RunFor(0.2);
    EXPECT_EQ(1, effects.spriteFlushes);
    EXPECT_TRUE(InterstitialLink::OnInterstitialArrived.IsEmpty()) << "no handler left to delay it";
    EXPECT_TRUE(InterstitialLink::OnInterstitialFailedToLoad.IsEmpty());
    RunFor(0.5);
    EXPECT_EQ(1, Loads());
    EXPECT_EQ(0, interstitials.shows);
}

TEST_F(LoadingScreenTest, OneThatNeverShowsLetsLoadingGoOnThreeSecondsAfterTheShowRequest)
{
    Open();
    Frame(1.0 / 60.0);
    RunFor(1.0);
    InterstitialLink::OnInterstitialArrived.Invoke();
    EXPECT_EQ(1, interstitials.shows);
    RunFor(2.9);
    EXPECT_EQ(0, effects.spriteFlushes);
    RunFor(0.2);
    EXPECT_EQ(1, effects.spriteFlushes);
    RunFor(0.5);
    EXPECT_EQ(1, Loads());
}

TEST_F(LoadingScreenTest, AnInterstitialOverBeforeTheFailsafeLoadsTheTargetOnce)
{
    Open();
    Frame(1.0 / 60.0);
    InterstitialLink::OnInterstitialArrived.Invoke();
    interstitials.present = true;
    RunFor(1.0);
    interstitials.present = false;
    InterstitialLink::OnInterstitialsOver.Invoke();
    EXPECT_EQ(1, effects.spriteFlushes);
    RunFor(3.0);
    EXPECT_EQ(1, effects.spriteFlushes) << "the failsafe finds no interstitial and asks again";
    EXPECT_EQ(1, Loads());
}

TEST_F(LoadingScreenTest, AFailedInterstitialLoadsAtOnce)
{
    Open();
    Frame(1.0 / 60.0);
    InterstitialLink::OnInterstitialFailedToLoad.Invoke();
    EXPECT_EQ(1, effects.spriteFlushes);
    RunFor(6.0);
    EXPECT_EQ(1, effects.spriteFlushes);
    EXPECT_EQ(1, Loads());
}
} // namespace
