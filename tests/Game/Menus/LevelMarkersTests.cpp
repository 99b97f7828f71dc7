#include <cmath>
#include "LevelDisplaysTestSupport.h"
#include "AnimatorTestSupport.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Menus/LevelHud.h"
#include "Game/Menus/LevelMarkers.h"
#include "Runtime/Animation/Controller/ValueArray.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace menutest
{
namespace
{
using OrvexEngine::Vector3;

class LevelMarkersTest : public LevelDisplaysTest
{
protected:
    void SetUp() override
    {
        LevelDisplaysTest::SetUp();
        if (GetTagManager().StringToTag("Ball") < 0)
            GetTagManager().RegisterTag(TagManager::kFirstUserTag + 2, "Ball");
        OrvexEngine::Time::set_timeScale(1.0f);
    }
    void TearDown() override
    {
        OrvexEngine::Time::set_timeScale(1.0f);
        LevelDisplaysTest::TearDown();
    }
};

TEST_F(LevelMarkersTest, TheArrowHidesAndShowsItsSpriteWhileItsShowFlagStaysTrue)
{
    leveltest::TestAnimators animators;
    controllertest::ControllerRows rows;
    rows.parameters = {{"Show", strovan::animation::kBoolType}};
    controllertest::StateMachineRow machine;
    machine.states = {controllertest::StateRow("Idle")};
    rows.machines = {machine};
    rows.layers = {controllertest::LayerRow{}};
    Ref<OrvexEngine::GameObject> prefab = New("PassArrow");
    Ref<OrvexEngine::GameObject> arrowSprite = Under(prefab, "Sprite");
    arrowSprite->AddComponent<OrvexEngine::SpriteRenderer>();
    animators.Attach(arrowSprite, rows);
    prefab->get_transform()->set_position(Vector3(50.0f, 0.0f, 0.0f));

    Ref<OrvexEngine::GameObject> figure = New("Footballer");
    figure->get_transform()->set_position(Vector3(2.0f, 1.0f, 0.0f));
    Ref<OrvexEngine::GameObject> holder = Under(figure, "Arrow");
    holder->get_transform()->set_position(Vector3(2.0f, 1.0f, 0.0f));
    holder->SetActive(false);
    Ref<Game::ArrowIndicator> indicator = Script<Game::ArrowIndicator>(holder);
    indicator->passArrowPrefab = prefab;
    holder->SetActive(true);
    Frame();
    ASSERT_TRUE(indicator->arrowAnimator);
    EXPECT_NE(indicator->arrowAnimator.Get(), arrowSprite->GetComponent<OrvexEngine::Animator>().Get());
    EXPECT_EQ(holder->get_transform()->get_localScale(), Vector3(1.3f, 1.3f, 1.0f));
    Ref<OrvexEngine::GameObject> copy = indicator->arrowAnimator->get_gameObject();
    EXPECT_EQ(copy->get_transform()->get_parent()->get_parent().Get(), holder->get_transform().Get())
        << "the arrow rides on its figure";
    EXPECT_EQ(copy->get_transform()->get_position(), Vector3(2.0f, 1.0f, 0.0f));
    Ref<OrvexEngine::SpriteRenderer> shown = copy->GetComponent<OrvexEngine::SpriteRenderer>();

    for (bool show : {false, true, false})
    {
        indicator->set_show(show);
        EXPECT_EQ(shown->get_enabled(), show);
        EXPECT_TRUE(indicator->arrowAnimator->GetBool("Show"));
    }
    // The figures reach their arrow through the level's HUD.
    for (bool show : {true, false})
    {
        Game::LevelHud().ShowArrow(figure, show);
        EXPECT_EQ(shown->get_enabled(), show);
    }
    OrvexEngine::Object::DestroyImmediate(figure);
    OrvexEngine::Object::DestroyImmediate(prefab);
}

TEST_F(LevelMarkersTest, TheBallMarkerFadesInAboveTheTopBorderFollowsTheBallAndFadesOutWhereItWas)
{
    Ref<OrvexEngine::GameObject> ball = New("Ball");
    ball->set_tag("Ball");
    levelDisplays.topBorder = New("TopLevelBorder");
    levelDisplays.topBorder->get_transform()->set_position(Vector3(0.0f, 5.0f, 0.0f));
    Ref<OrvexEngine::GameObject> marker = New("BallIndicator");
    marker->get_transform()->set_position(Vector3(0.0f, 4.5f, 2.0f));
    Ref<OrvexEngine::SpriteRenderer> sprite = marker->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<Game::BallIndicator> indicator = Script<Game::BallIndicator>(marker);
    // It starts opaque and fades out while the ball is below the border.
    Frame();
    EXPECT_NEAR(sprite->get_color().a, 1.0f - 0.02f * 6.0f, 1e-4f);
    for (int32_t frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_FLOAT_EQ(sprite->get_color().a, 0.0f);

    ball->get_transform()->set_position(Vector3(3.0f, 6.0f, 0.0f));
    Frame();
    EXPECT_EQ(marker->get_transform()->get_position(), Vector3(3.0f, 4.5f, 2.0f));
    double elapsed = 0.02;
    while (sprite->get_color().a < 1.0f && elapsed < 1.0)
    {
        ball->get_transform()->set_position(Vector3(3.0f + float(elapsed), 6.0f, 0.0f));
        Frame();
        elapsed += 0.02;
    }
    // Six opacity units a second: in about a sixth of a second.
    EXPECT_NEAR(elapsed, 0.2, 0.05);
    const float lastX = marker->get_transform()->get_position().x;
    EXPECT_GT(lastX, 3.0f);

    ball->get_transform()->set_position(Vector3(-2.0f, 1.0f, 0.0f));
    Frame();
    Frame();
    EXPECT_LT(sprite->get_color().a, 1.0f);
    EXPECT_GT(sprite->get_color().a, 0.0f);
    EXPECT_FLOAT_EQ(marker->get_transform()->get_position().x, lastX);

    // A stopped game clock holds the fade where it is.
    const float held = sprite->get_color().a;
    OrvexEngine::Time::set_timeScale(0.0f);
    for (int32_t frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_FLOAT_EQ(sprite->get_color().a, held);
    EXPECT_FALSE(std::isnan(indicator->tempColor.a));
    OrvexEngine::Time::set_timeScale(1.0f);
    for (int32_t frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_FLOAT_EQ(sprite->get_color().a, 0.0f);
}

TEST_F(LevelMarkersTest, AMovedObjectDriftsBackToTheOriginEverSlower)
{
    Ref<OrvexEngine::GameObject> holder = New("Drifter");
    Ref<Game::MoveToOrigin> drift = Script<Game::MoveToOrigin>(holder);
    drift->speed = 1.0f;
    Frame();
    EXPECT_FALSE(drift->init);

    holder->get_transform()->set_position(Vector3(4.0f, 2.0f, 1.0f));
    Frame();
    EXPECT_TRUE(drift->init);
    EXPECT_EQ(holder->get_transform()->get_position(), Vector3(4.0f, 2.0f, 1.0f));
    double elapsed = 0.0;
    for (int32_t frame = 0; frame < 25; ++frame)
    {
        Frame();
        elapsed += 0.02;
        const Vector3 at = holder->get_transform()->get_position();
        EXPECT_FLOAT_EQ(at.z, 0.0f);
        // x and y shrink together, x roughly as 4 e^(-4 t).
        EXPECT_NEAR(at.y, at.x / 2.0f, 1e-4f);
        EXPECT_NEAR(at.x, 4.0f * std::exp(-4.0 * elapsed), 0.25);
    }

    // Disabling ends the return; after re-enabling the next frame starts a new one from there.
    drift->set_enabled(false);
    EXPECT_FALSE(drift->init);
    const Vector3 stopped = holder->get_transform()->get_position();
    drift->set_enabled(true);
    Frame();
    EXPECT_TRUE(drift->init);
    EXPECT_FLOAT_EQ(drift->startPosition.x, stopped.x);
    EXPECT_FLOAT_EQ(drift->timer, 0.0f);

    // At x 0 with a y offset the rate is 0: it stays.
    holder->get_transform()->set_position(Vector3(0.0f, 3.0f, 0.0f));
    drift->Init();
    for (int32_t frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(holder->get_transform()->get_position(), Vector3(0.0f, 3.0f, 0.0f));
}
} // namespace
} // namespace menutest
