#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/PlayerTouchArea.h"
#include "Game/Input/InputController.h"
#include "LevelTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace
{
using Game::LevelController;
using Game::LevelState;
using Game::PlayerController;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class FootballerTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        BuildLevel();
        first = &AddFootballer(2.0f, 0.5f);
        second = &AddFootballer(6.0f, 0.5f);
        StartLevel(LevelState::IDLE);
    }
    bool Alive(PlayerController* player) const { return bool(Ref<PlayerController>(player)); }

    PlayerController* first = nullptr;
    PlayerController* second = nullptr;
};

TEST_F(FootballerTest, AtTheBallsExactXHeFacesLeftAndHoldsItAtHisFoot)
{
    ballObject->get_transform()->set_position(Vector3(2.0f, 3.0f, 0.0f));
    first->TakeBall(ballObject);
    EXPECT_EQ(-1.0f, first->get_transform()->get_localScale().x);
    // Facing left the mirrored offset is added: -0.6 puts the ball to his left.
    EXPECT_EQ(Vector3(1.4f, 0.3f, 0.0f), ballObject->get_transform()->get_position());
    EXPECT_TRUE(first->getKeepingBall());
    EXPECT_EQ(first->GetPlayerId(), level->GetCurrentPlayer());
    EXPECT_EQ(LevelState::IDLE, LevelController::get_CurrentState());
    // The ball stays pinned while he holds it.
    RunFor(0.5);
    EXPECT_EQ(Vector3(1.4f, 0.3f, 0.0f), ballObject->get_transform()->get_position());
}

TEST_F(FootballerTest, TakeBallChangesNothingDuringGoalOnASpikedBallOrWhileHolding)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"goal", [&] { LevelController::SetState(LevelState::GOAL); }},
        {"spiked", [&] { ball->SpikedBall(); }},
        {"holding", [&] { second->keepingBall = true; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.arrange();
        ballObject->get_transform()->set_position(Vector3(5.0f, 3.0f, 0.0f));
        const int32_t before = level->GetCurrentPlayer();
        second->TakeBall(ballObject);
        EXPECT_FALSE(second->ball) << "no ball recorded";
        EXPECT_EQ(before, level->GetCurrentPlayer());
        EXPECT_EQ(Vector3(5.0f, 3.0f, 0.0f), ballObject->get_transform()->get_position());
    }
}

TEST_F(FootballerTest, InGameOverHeRecordsTheBallButDoesNotHoldIt)
{
    LevelController::SetState(LevelState::GAMEOVER);
    second->TakeBall(ballObject);
    EXPECT_TRUE(second->ball == ballObject);
    EXPECT_FALSE(second->getKeepingBall());
    EXPECT_FALSE(ball->keepBallInPosition);
}

TEST_F(FootballerTest, DyingWhileHoldingGivesTheBallBackBeforeHisObjectGoes)
{
    second->TakeBall(ballObject);
    second->ResetAfterShot();
    first->TakeBall(ballObject);
    Ref<OrvexEngine::GameObject> body = first->get_transform()->get_parent()->get_gameObject();
    std::vector<std::string> order;
    PlayerController::add_OnDeath(Game::PlayerAction::OfCallable([&](Ref<OrvexEngine::GameObject>) {
        order.push_back(std::string("death, second holds: ") + (second->getKeepingBall() ? "yes" : "no"));
    }));
    first->Die(Vector3(0.0f, 12.5f, 0.0f), Vector2(2.0f, 0.5f));
    EXPECT_TRUE(bool(body)) << "the object goes at the end of the frame";
    EXPECT_TRUE(second->getKeepingBall());
    EXPECT_EQ(second->GetPlayerId(), level->GetCurrentPlayer());
    EXPECT_EQ(1, level->GetPlayerNumber());
    EXPECT_EQ((std::vector<std::string>{"death, second holds: no"}), order);
    Frame(1.0 / 60.0);
    EXPECT_FALSE(bool(body));
}

TEST_F(FootballerTest, AStoneKillsOnAnyContact)
{
    Ref<OrvexEngine::GameObject> stone = New("Stone");
    stone->set_tag("Stone");
    stone->get_transform()->set_position(Vector3(6.0f, 1.3f, 0.0f));
    stone->AddComponent<OrvexEngine::Rigidbody2D>()->set_velocity(Vector2(0.0f, -0.1f));
    stone->AddComponent<OrvexEngine::CircleCollider2D>()->set_radius(0.25f);
    Ref<OrvexEngine::GameObject> body = second->get_transform()->get_parent()->get_gameObject();
    int deaths = 0;
    PlayerController::add_OnDeath(Game::PlayerAction::OfCallable([&](Ref<OrvexEngine::GameObject>) { ++deaths; }));
    RunFor(0.5);
    EXPECT_EQ(1, deaths);
    EXPECT_FALSE(bool(body));
    EXPECT_EQ(1, level->GetPlayerNumber());
}

TEST_F(FootballerTest, ATouchOnAFootballerWhoIsNotCurrentNeitherBlocksTheCameraNorStartsADrag)
{
    Game::InputController::set_currentControlState(Game::ControlState::DIRECT);
    first->TakeBall(ballObject);
    Ref<Game::PlayerTouchArea> area = second->GetComponentInChildren<Game::PlayerTouchArea>();
    area->InitDrag();
    EXPECT_FALSE(hud.scrollingBlocked);
    EXPECT_FALSE(area->dragging);
    EXPECT_FALSE(level->dragOnPlayer);
    Ref<Game::PlayerTouchArea> own = first->GetComponentInChildren<Game::PlayerTouchArea>();
    own->InitDrag();
    EXPECT_TRUE(hud.scrollingBlocked);
    EXPECT_TRUE(own->dragging);
    EXPECT_TRUE(level->dragOnPlayer);
}
} // namespace
