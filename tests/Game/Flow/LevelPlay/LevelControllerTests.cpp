#include <algorithm>
#include <map>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/Stone.h"
#include "Game/Input/InputController.h"
#include "LevelTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Time.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
using Game::EnemyType;
using Game::LevelController;
using Game::LevelState;
using Game::PlayerController;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class OpponentsDouble : public Game::OpponentsLink
{
public:
    EnemyType TypeOf(const Ref<OrvexEngine::MonoBehaviour>& enemy) const override { return types.at(enemy.Get()); }
    float TimeBonus(EnemyType type) const override { return float(int(type) + 2); }
    void ResetKilledOneShot() override {}
    void UpdateArrowStatus(const Ref<OrvexEngine::MonoBehaviour>&, bool) override {}
    void KeeperDie(const Ref<OrvexEngine::MonoBehaviour>&, Vector3, Vector2) override { ++keeperDeaths; }
    void KeeperUnlockGoal(const Ref<OrvexEngine::MonoBehaviour>&) override { ++goalsOpened; }
    void MascotCelebrate(const Ref<OrvexEngine::MonoBehaviour>&) override {}
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindEnemies() const override { return all; }
    Ref<OrvexEngine::MonoBehaviour> FindKeeper() const override { return keeper; }
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindMascots() const override { return {}; }
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindReferees() const override { return {}; }

    std::map<const OrvexEngine::MonoBehaviour*, EnemyType> types;
    std::vector<Ref<OrvexEngine::MonoBehaviour>> all;
    Ref<OrvexEngine::MonoBehaviour> keeper;
    int keeperDeaths = 0;
    int goalsOpened = 0;
};

class LevelControllerTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        BuildLevel(60);
    }
    void StartWithFootballer(float x = 4.0f)
    {
        player = &AddFootballer(x, 0.5f);
        StartLevel(LevelState::INTRO);
        GiveBall(*player);
    }
    // The engine log's lines since the test began (or the last call).
    std::vector<std::string> Errors()
    {
        std::vector<std::string> errors;
        errors.swap(log.messages);
        return errors;
    }
    LogCapture log;
    // Press on the footballer (at x 1), drag to the target, let go; frames longer than the
    // fixed step, so each has at least one.
    void ScriptedShot(Vector2 target)
    {
        Game::InputController::set_currentControlState(Game::ControlState::DIRECT);
        const Vector2 on = WorldToScreen(1.0f, 0.5f);
        MousePosition(on.x, on.y);
        MouseButton(0, true);
        RunFor(0.1, 0.025);
        const Vector2 aim = WorldToScreen(target.x, target.y);
        MousePosition(aim.x, aim.y);
        RunFor(0.1, 0.025);
        MouseButton(0, false);
        RunFor(0.1, 0.025);
    }
    PlayerController* player = nullptr;
};

TEST_F(LevelControllerTest, AScriptedShotRunsTheAimingStatesInOrderAndTheClockStartsWithIt)
{
    // In the main camera's view, which is about 7.7 wide around x 0.
    StartWithFootballer(1.0f);
    Game::InputController::set_currentControlState(Game::ControlState::DIRECT);
    LevelController::SetState(LevelState::IDLE);
    std::vector<LevelState> states;
    float speedAtKick = -1.0f;
    float fastest = 0.0f;
    probe = [&] {
        const LevelState state = LevelController::get_CurrentState();
        if (states.empty() || states.back() != state)
            states.push_back(state);
        const float speed = BallBody()->get_velocity().get_magnitude();
        if (state == LevelState::BALLMOVING && speedAtKick < 0.0f)
            speedAtKick = speed;
        else if (state == LevelState::BALLMOVING)
            fastest = std::max(fastest, speed);
    };
    const float beforeShot = clock->GetCurrentGametimeAsFloat();
    RunFor(1.0);
    EXPECT_FLOAT_EQ(beforeShot, clock->GetCurrentGametimeAsFloat()) << "no shot, no clock";

    hud.arrows = 6;
    ScriptedShot(Vector2(3.0f, 3.0f));

    const std::vector<LevelState> expected = {LevelState::IDLE,          LevelState::WAITFORDRAG, LevelState::DRAG,
                                              LevelState::WAITFORPLAYER, LevelState::SHOOT,       LevelState::BALLMOVING};
    EXPECT_EQ(expected, states);
    EXPECT_NEAR(0.6f * 15.5f, speedAtKick, 1e-3f);
    EXPECT_NEAR(3.0f, level->get_LastMousePos().x, 0.05f);
    EXPECT_NEAR(3.0f, level->get_LastMousePos().y, 0.05f);
    EXPECT_TRUE(level->get_GameStarted());
    EXPECT_FALSE(player->getKeepingBall());
    EXPECT_EQ(-1, level->GetCurrentPlayer());
    EXPECT_LT(clock->GetCurrentGametimeAsFloat(), beforeShot);
    EXPECT_LE(fastest, 11.2375f + 1e-3f);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LevelControllerTest, AFullStrengthShotIsCutToTheLimitByTheNextStep)
{
    StartWithFootballer(1.0f);
    LevelController::SetState(LevelState::IDLE);
    hud.arrows = 10;
    float fastestAfterKick = 0.0f;
    bool kicked = false;
    probe = [&] {
        if (LevelController::get_CurrentState() != LevelState::BALLMOVING)
            return;
        if (kicked)
            fastestAfterKick = std::max(fastestAfterKick, BallBody()->get_velocity().get_magnitude());
        kicked = true;
    };
    ScriptedShot(Vector2(3.0f, 3.0f));
    RunFor(0.5, 0.025);
    ASSERT_TRUE(kicked);
    EXPECT_GT(fastestAfterKick, 10.0f);
    EXPECT_LE(fastestAfterKick, 11.2375f + 1e-3f);
}

TEST_F(LevelControllerTest, PauseTwiceThenLastStateReturnsToTheStateBeforeTheFirstPause)
{
    StartWithFootballer();
    LevelController::SetState(LevelState::BALLMOVING);
    LevelController::SetState(LevelState::PAUSE);
    EXPECT_FLOAT_EQ(0.000001f, OrvexEngine::Time::get_timeScale());
    LevelController::SetState(LevelState::PAUSE);
    LevelController::SetLastState();
    EXPECT_EQ(LevelState::BALLMOVING, LevelController::get_CurrentState());
    EXPECT_FLOAT_EQ(1.0f, OrvexEngine::Time::get_timeScale());
    // GOAL is final: a menu's pause neither stops time nor changes the state.
    LevelController::SetState(LevelState::GOAL);
    LevelController::SetState(LevelState::PAUSE);
    EXPECT_EQ(LevelState::GOAL, LevelController::get_CurrentState());
    EXPECT_FLOAT_EQ(1.0f, OrvexEngine::Time::get_timeScale());
}

TEST_F(LevelControllerTest, AResetPlacesTheBallBesideTheReceiverAndHeTurnsToIt)
{
    StartWithFootballer(4.0f);
    player->ResetAfterShot();
    LevelController::SetState(LevelState::BALLMOVING);
    const struct
    {
        float ballX;
        float facing;
    } cases[] = {
        {4.0f, -1.0f},  // at his x: 0.1 to his left
        {1.0f, -1.0f},  // left of him: to his left
        {7.0f, 1.0f},   // right of him: to his right
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ballX);
        player->ResetAfterShot();
        ballObject->get_transform()->set_position(Vector3(c.ballX, 3.0f, 0.0f));
        level->ResetBall();
        EXPECT_EQ(c.facing, player->get_transform()->get_localScale().x);
        EXPECT_TRUE(player->getKeepingBall());
        EXPECT_EQ(LevelState::IDLE, LevelController::get_CurrentState());
        EXPECT_EQ(Vector2(0.0f, 0.0f), BallBody()->get_velocity());
    }
}

TEST_F(LevelControllerTest, WithTheCurrentFootballerGoneTheAimReturnsToIdleWithoutAnError)
{
    StartWithFootballer();
    for (LevelState aiming : {LevelState::WAITFORDRAG, LevelState::DRAG, LevelState::WAITFORPLAYER})
    {
        SCOPED_TRACE(int(aiming));
        LevelController::SetState(aiming);
        level->RemovePlayerFromList(player->GetPlayerId());
        EXPECT_FALSE(level->get_currentPlayer());
        EXPECT_FALSE(level->get_lastPlayer());
        Frame(1.0 / 60.0);
        EXPECT_EQ(LevelState::IDLE, LevelController::get_CurrentState());
        Frame(1.0 / 60.0);
        EXPECT_EQ(LevelState::IDLE, LevelController::get_CurrentState()) << "nobody to aim with";
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LevelControllerTest, AResetBeforeAnyFootballerHadTheBallLogsAndDoesNothing)
{
    player = &AddFootballer(4.0f, 0.5f);
    StartLevel(LevelState::BALLMOVING);
    TakeLog();
    ballObject->get_transform()->set_position(Vector3(8.0f, 3.0f, 0.0f));
    level->ResetBall();
    EXPECT_EQ((std::vector<std::string>{"BallReset: no footballer in play has had the ball."}), Errors());
    EXPECT_EQ(LevelState::BALLMOVING, LevelController::get_CurrentState());
    EXPECT_EQ(Vector3(8.0f, 3.0f, 0.0f), ballObject->get_transform()->get_position());
    EXPECT_FALSE(player->getKeepingBall());
}

TEST_F(LevelControllerTest, AnOpponentTeamEqualToThePlayersIsDrawnAgain)
{
    game->set_currentTeam(5);
    game->set_EnemyTeamID(5);
    StartWithFootballer();
    EXPECT_EQ(5, level->get_PlayerOutfitType());
    EXPECT_NE(5, level->get_EnemyOutfitType());
    EXPECT_GE(level->get_EnemyOutfitType(), 1);
    EXPECT_LE(level->get_EnemyOutfitType(), 30);
    EXPECT_EQ(level->get_EnemyOutfitType(), game->get_EnemyTeamID());
    EXPECT_EQ((std::vector<int32_t>{5, level->get_EnemyOutfitType()}), hud.teams);
}

TEST_F(LevelControllerTest, TheGameHelpersSeeThroughTheLevelsUICamera)
{
    Ref<OrvexEngine::GameObject> holder = OrvexEngine::GameObject::Find(ScriptString("NGUICamera"));
    ASSERT_TRUE(holder);
    holder->get_transform()->set_position(Vector3(40.0f, 30.0f, -10.0f));
    Ref<OrvexEngine::Camera> gui = holder->AddComponent<OrvexEngine::Camera>();
    gui->set_orthographic(true);
    StartWithFootballer();
    ASSERT_NE(nullptr, Game::LevelControllerLink::current);
    EXPECT_EQ(gui.Get(), Game::LevelControllerLink::current->get_GUICamera().Get());
    const Vector2 centre = Game::SoccerUtilities::WorldToViewPortPoint2D(Vector3(40.0f, 30.0f, 0.0f), true);
    EXPECT_NEAR(0.5f, centre.x, 1e-4f);
    EXPECT_NEAR(0.5f, centre.y, 1e-4f);
}

TEST_F(LevelControllerTest, WithNoKillsRequiredTheBarIsFull)
{
    StartWithFootballer();
    Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(100.0f, hud.percent_[int(Game::RadialBarKind::PLAYER)]);
}

TEST_F(LevelControllerTest, KillsAddTheirTimeBonusAndCountExceptTheKeeper)
{
    OpponentsDouble opponents;
    Game::OpponentsLink::current = &opponents;
    const EnemyType kinds[] = {EnemyType::NORMAL, EnemyType::MASCOT, EnemyType::KEEPER};
    for (EnemyType kind : kinds)
    {
        Ref<OrvexEngine::MonoBehaviour> enemy = New("Enemy")->AddComponent<Game::Stone>();
        opponents.types[enemy.Get()] = kind;
        opponents.all.push_back(enemy);
        if (kind == EnemyType::KEEPER)
            opponents.keeper = enemy;
    }
    StartWithFootballer();
    Errors();
    level->RegisterPlayer(true);
    level->RegisterPlayer(false);
    ball->set_ballType(Game::BallType::TIME);
    ASSERT_EQ(1u, level->enemies.size()) << "keepers and mascots are not field opponents";
    const struct
    {
        size_t enemy;
        float bonus;
        int32_t kills;
    } steps[] = {
        {0, 4.0f, 1},  // a normal opponent's 2 s, doubled by the time ball
        {1, 6.0f, 2},  // a mascot's plain 6 s
        {2, 10.0f, 2},  // the keeper's 5 s, doubled too, and no kill
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.enemy);
        clock->gameTime = 30.0f;
        level->AddKill(opponents.all[step.enemy]);
        EXPECT_NEAR(30.0f + step.bonus, clock->GetCurrentGametimeAsFloat(), 0.05f);
        EXPECT_EQ(step.kills, level->GetKillCounter());
    }
    EXPECT_TRUE(level->GetGoalUnlocked());
    EXPECT_EQ(1, opponents.goalsOpened);
    EXPECT_TRUE(ball->GetBallBurning());
    EXPECT_EQ((std::vector<std::string>{"An enemy was destroyed, which was not referenced in the enemy List."}), Errors());
}

TEST(LevelTilt, TheNudgeNeverExceedsAQuarterEitherWay)
{
    const struct
    {
        float tilt;
        Vector3 shake;
        float nudge;
    } cases[] = {
        {0.5f, Vector3(0.1f, 0.1f, 9.0f), 0.1f},
        {1.0f, Vector3(2.0f, -3.0f, 0.0f), 0.25f},
        {-1.0f, Vector3(-2.0f, 3.0f, 0.0f), -0.25f},
        {0.7f, Vector3(0.0f, 0.0f, 5.0f), 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.nudge, Game::TiltNudge(c.tilt, c.shake), 1e-6f);
}
} // namespace
