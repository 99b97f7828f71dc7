// The pointing-hand hints: only in the first levels, and shown while the shot ball has come
// to rest after a flight, by the kind of control in use.
#include <gtest/gtest.h>
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/TutorialFinger.h"
#include "Game/Input/InputController.h"
#include "LevelTestSupport.h"
#include "Kits/WidgetKit/TweenAlpha.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "Kits/WidgetKit/UI2DSprite.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace
{
using Game::LevelState;
using OrvexEngine::Vector3;

class TutorialFingerTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        BuildLevel();
        AddFootballer(2.0f, 0.5f);
    }
    void TearDown() override
    {
        Game::InputController::set_useGamepad(false);
        LevelTest::TearDown();
    }
    // The finger's object: a kit sprite faded by its alpha tween, invisible at first.
    Ref<Game::TutorialFinger> AddFinger()
    {
        Ref<OrvexEngine::GameObject> holder = New("TutorialFinger");
        holder->AddComponent<UI2DSprite>()->set_alpha(0.0f);
        Ref<TweenAlpha> tween = holder->AddComponent<TweenAlpha>();
        tween->from = 0.0f;
        tween->to = 1.0f;
        tween->duration = 0.25f;
        tween->set_enabled(false);
        Ref<Game::TutorialFinger> finger = holder->AddComponent<Game::TutorialFinger>();
        finger->tween = tween;
        return finger;
    }
    Ref<Game::TutorialFingerGamepad> AddGamepadHint()
    {
        Ref<OrvexEngine::GameObject> holder = New("TutorialFingerGamepad");
        holder->get_transform()->set_localScale(Vector3(0.0f, 0.0f, 0.0f));
        Ref<TweenScale> tween = holder->AddComponent<TweenScale>();
        tween->from = Vector3(0.0f, 0.0f, 0.0f);
        tween->to = Vector3(1.0f, 1.0f, 1.0f);
        tween->duration = 0.25f;
        tween->set_enabled(false);
        Ref<Game::TutorialFingerGamepad> hint = holder->AddComponent<Game::TutorialFingerGamepad>();
        hint->tween = tween;
        return hint;
    }
    // The ball lying on the ground, shot a while ago. The solver keeps a box's skin between
    // them, so the ball's collider is a little smaller than the probe's reach.
    void BallAtRest()
    {
        ballObject->GetComponent<OrvexEngine::CircleCollider2D>()->set_radius(0.29f);
        ballObject->get_transform()->set_position(Vector3(6.0f, 0.295f, 0.0f));
        BallBody()->set_velocity(OrvexEngine::Vector2(0.0f, 0.0f));
        // As a shot starts its flight.
        ball->flyTime = 0.0f;
        level->SetState(LevelState::BALLMOVING);
    }
    float FingerAlpha(const Ref<Game::TutorialFinger>& finger) const
    {
        return finger->get_gameObject()->GetComponent<UI2DSprite>()->get_alpha();
    }
};

TEST_F(TutorialFingerTest, TheHintsStayOnlyInTheFirstLevels)
{
    const struct
    {
        int32_t chapter;
        int32_t level;
        bool finger;
        bool gamepad;
    } rows[] = {
        {1, 1, true, true},   {1, 5, true, true},    {1, 6, false, false},
        {1, 11, true, false}, {1, 12, false, false}, {2, 1, false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.chapter << "-" << row.level);
        game->set_currentChapter(row.chapter);
        game->set_currentLevel(row.level);
        const int32_t finger = AddFinger()->get_gameObject()->GetInstanceID();
        const int32_t gamepad = AddGamepadHint()->get_gameObject()->GetInstanceID();
        Frame(1.0 / 60.0);
        EXPECT_EQ(row.finger, Object::IDToPointer(finger) != nullptr);
        EXPECT_EQ(row.gamepad, Object::IDToPointer(gamepad) != nullptr);
    }
}

TEST_F(TutorialFingerTest, TheFingerFadesInOnABallAtRestAfterItsFlightAndOutWhenPlayGoesOn)
{
    StartLevel(LevelState::IDLE);
    Ref<Game::TutorialFinger> finger = AddFinger();
    Ref<Game::TutorialFingerGamepad> gamepad = AddGamepadHint();
    RunFor(0.3);
    EXPECT_FALSE(finger->show);
    EXPECT_FLOAT_EQ(0.0f, FingerAlpha(finger));

    BallAtRest();
    RunFor(0.1);
    EXPECT_FALSE(finger->show) << "not yet 0.2 s since the shot";
    RunFor(0.5);
    EXPECT_TRUE(finger->show);
    EXPECT_FLOAT_EQ(1.0f, FingerAlpha(finger));
    EXPECT_FALSE(gamepad->show) << "no gamepad in use";
    EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), gamepad->get_transform()->get_localScale());

    level->SetState(LevelState::IDLE);
    RunFor(0.5);
    EXPECT_FALSE(finger->show);
    EXPECT_FLOAT_EQ(0.0f, FingerAlpha(finger));
}

TEST_F(TutorialFingerTest, WithAGamepadOnlyTheGamepadHintShows)
{
    StartLevel(LevelState::IDLE);
    Ref<Game::TutorialFinger> finger = AddFinger();
    Ref<Game::TutorialFingerGamepad> gamepad = AddGamepadHint();
    Game::InputController::set_useGamepad(true);
    BallAtRest();
    RunFor(0.6);
    EXPECT_TRUE(gamepad->show);
    EXPECT_EQ(Vector3(1.0f, 1.0f, 1.0f), gamepad->get_transform()->get_localScale());
    EXPECT_FALSE(finger->show);
    EXPECT_FLOAT_EQ(0.0f, FingerAlpha(finger));

    BallBody()->set_velocity(OrvexEngine::Vector2(3.0f, 0.0f));
    RunFor(1.0 / 60.0);
    EXPECT_FALSE(gamepad->show) << "a rolling ball";
}
} // namespace
