// The shooting tutorials of the first levels: the first chance to aim, the required
// knock-outs done, and a ball on the keeper of a locked goal.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Game/Flow/LevelPlay/TutorialController.h"
#include "Game/Flow/LevelPlay/TutorialShootTriggers.h"
#include "Game/Gameplay/Keeper.h"
#include "Game/Gameplay/Stone.h"
#include "LevelTestSupport.h"
#include "TutorialTestSupport.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
using Game::LevelState;

const char* const kPlayers = "T_TUTORIAL_SHOOT_THE_PLAYERS";
const char* const kGoal = "T_TUTORIAL_SHOOT_THE_GOAL";

using tutorialtest::PopupDouble;

// Every opponent a normal one worth nothing.
class OpponentsDouble : public Game::OpponentsLink
{
public:
    Game::EnemyType TypeOf(const Ref<OrvexEngine::MonoBehaviour>&) const override { return Game::EnemyType::NORMAL; }
    float TimeBonus(Game::EnemyType) const override { return 0.0f; }
    void ResetKilledOneShot() override {}
    void UpdateArrowStatus(const Ref<OrvexEngine::MonoBehaviour>&, bool) override {}
    void KeeperDie(const Ref<OrvexEngine::MonoBehaviour>&, OrvexEngine::Vector3, OrvexEngine::Vector2) override {}
    void KeeperUnlockGoal(const Ref<OrvexEngine::MonoBehaviour>&) override {}
    void MascotCelebrate(const Ref<OrvexEngine::MonoBehaviour>&) override {}
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindEnemies() const override { return {}; }
    Ref<OrvexEngine::MonoBehaviour> FindKeeper() const override { return nullptr; }
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindMascots() const override { return {}; }
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindReferees() const override { return {}; }
};

class TutorialShootTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        previousPopup = Game::TutorialPopupLink::current;
        Game::TutorialPopupLink::current = &popup;
        previousKeeperEvent = Game::Keeper::OnKeeperGotShot;
        BuildLevel();
        AddFootballer(2.0f, 0.5f);
        Ref<Game::TutorialController> controller = New("Tutorials")->AddComponent<Game::TutorialController>();
        tutorialtest::GiveEntries(*controller, {kPlayers, kGoal});
    }
    void TearDown() override
    {
        Game::OpponentsLink::current = nullptr;
        Game::TutorialPopupLink::current = previousPopup;
        Game::TutorialController::instance = nullptr;
        LevelTest::TearDown();
        Game::Keeper::OnKeeperGotShot = previousKeeperEvent;
    }
    // A real knock-out of a field opponent the level counts.
    void KnockOutOne()
    {
        Game::OpponentsLink::current = &opponents;
        LogCapture log;
        level->AddKill(New("Enemy")->AddComponent<Game::Stone>());
    }

    PopupDouble popup;
    OpponentsDouble opponents;
    Game::TutorialPopupLink* previousPopup = nullptr;
    Game::KeeperAction previousKeeperEvent;
};

TEST_F(TutorialShootTest, TheFirstAimShowsTheOpponentsAndNoKnockOutsNeededTheGoalAtOnce)
{
    StartLevel(LevelState::IDLE);
    Ref<Game::Tutorial_1> tutorial = New("Tutorial1")->AddComponent<Game::Tutorial_1>();
    Frame(1.0 / 60.0);
    EXPECT_EQ((std::vector<std::string>{kPlayers}), popup.shown);
    EXPECT_TRUE(tutorial->showedShotTutorial);
    EXPECT_TRUE(tutorial->showedGoalTutorial) << "both counters are 0";
    RunFor(0.2);
    EXPECT_EQ(1u, popup.shown.size()) << "the goal comes 0.3 s later";
    RunFor(0.2);
    EXPECT_EQ((std::vector<std::string>{kPlayers, kGoal}), popup.shown);
    level->SetState(LevelState::WAITFORDRAG);
    RunFor(1.0);
    EXPECT_EQ(2u, popup.shown.size()) << "each once per level";
}

// Also in the intro: a popup then would stop time before the fade-in allows the buttons, and
// its close button would never close it.
TEST_F(TutorialShootTest, NothingShowsInTheIntroOrDuringAPauseAndTheGoalWaitsForTheRequiredKnockOuts)
{
    StartLevel(LevelState::INTRO);
    Ref<Game::Tutorial_1> tutorial = New("Tutorial1")->AddComponent<Game::Tutorial_1>();
    RunFor(0.5);
    EXPECT_TRUE(popup.shown.empty()) << "no knock-outs needed, but the intro runs";
    EXPECT_FALSE(tutorial->showedGoalTutorial);
    level->SetState(LevelState::PAUSE);
    level->RegisterPlayer(true);
    RunFor(0.5);
    EXPECT_TRUE(popup.shown.empty());
    EXPECT_FALSE(tutorial->showedShotTutorial);

    level->SetState(LevelState::IDLE);
    RunFor(0.5);
    EXPECT_EQ((std::vector<std::string>{kPlayers}), popup.shown) << "one opponent still to knock out";
    KnockOutOne();
    ASSERT_EQ(1, level->GetKillCounter());
    RunFor(0.5);
    EXPECT_EQ((std::vector<std::string>{kPlayers, kGoal}), popup.shown);
}

TEST_F(TutorialShootTest, AShotOnTheKeeperOfALockedGoalRemindsOfTheOpponents)
{
    StartLevel(LevelState::BALLMOVING);
    level->RegisterPlayer(true);
    New("Tutorial2")->AddComponent<Game::Tutorial_2>();
    Frame(1.0 / 60.0);
    const struct
    {
        bool goalUnlocked;
        LevelState state;
        bool reminded;
    } rows[] = {
        {false, LevelState::BALLMOVING, true},
        {true, LevelState::BALLMOVING, false},  // an open goal needs no reminder
        {false, LevelState::BALLMOVING, true},
        {false, LevelState::GAMEOVER, false},   // nor a level that is over
    };
    size_t expected = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.goalUnlocked << " " << int(row.state));
        level->SetState(row.state);
        Game::Keeper::OnKeeperGotShot(row.goalUnlocked);
        RunFor(0.25);
        EXPECT_EQ(expected, popup.shown.size()) << "0.3 s later";
        RunFor(0.1);
        expected += row.reminded ? 1 : 0;
        EXPECT_EQ(expected, popup.shown.size());
    }
    for (const std::string& key : popup.shown)
        EXPECT_EQ(kPlayers, key);
}

TEST_F(TutorialShootTest, ARemovedTriggerLeavesTheKeepersEvent)
{
    StartLevel(LevelState::BALLMOVING);
    Ref<OrvexEngine::GameObject> holder = New("Tutorials12");
    holder->AddComponent<Game::Tutorial_1>();
    holder->AddComponent<Game::Tutorial_2>();
    Frame(1.0 / 60.0);
    const size_t subscribed = Game::Keeper::OnKeeperGotShot.GetCount();
    OrvexEngine::Object::Destroy(holder);
    Frame(1.0 / 60.0);
    EXPECT_EQ(subscribed - 2, Game::Keeper::OnKeeperGotShot.GetCount());
}
} // namespace
