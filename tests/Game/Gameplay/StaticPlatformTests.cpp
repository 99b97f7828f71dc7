// The static platform: its collider by who it is for, and its fade while the player aims;
// and the pieces that follow the ball or an opponent.
#include <gtest/gtest.h>
#include "Game/Gameplay/MoveFollowers.h"
#include "Game/Gameplay/Platform.h"
#include "PlatformTestSupport.h"
#include "tests/Game/Flow/GameFlowTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

class StaticPlatformTest : public leveltest::PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        BuildLevel();
    }

    void TearDown() override
    {
        if (Game::LevelControllerLink::current == &aiming)
            Game::LevelControllerLink::current = levelBefore;
        PlatformTest::TearDown();
    }

    // The level held in the state where a press starts the aim.
    void HoldAiming()
    {
        levelBefore = Game::LevelControllerLink::current;
        aiming.state = Game::LevelState::WAITFORDRAG;
        Game::LevelControllerLink::current = &aiming;
    }

    flowtest::LevelControllerDouble aiming;
    Game::LevelControllerLink* levelBefore = nullptr;

    Game::QRT::Platform& AddPlatform(Game::PlatformType type, int32_t size = 4)
    {
        Ref<GameObject> object = New("Platform");
        object->set_tag("Platform");
        object->SetActive(false);
        Piece("Left", object, 0.5f);
        Piece("Middle", object, 1.0f);
        Piece("Right", object, 0.5f);
        Ref<Game::QRT::Platform> platform = object->AddComponent<Game::QRT::Platform>();
        platform->myPlatformType = type;
        platform->size = size;
        object->SetActive(true);
        return *platform;
    }

    static float Alpha(const Game::QRT::Platform& platform)
    {
        return platform.get_transform()->Find("Right")->GetComponent<OrvexEngine::SpriteRenderer>()->get_color().a;
    }
};

TEST_F(StaticPlatformTest, WhoItIsForDecidesItsCollider)
{
    const struct
    {
        Game::PlatformType type;
        bool colliderOn;
        int32_t layer;
    } rows[] = {
        {Game::PlatformType::PLAYER, false, 0},
        {Game::PlatformType::ENEMY, true, 0},
        {Game::PlatformType::ENEMY_SHOOT_THROUGH, true, 31},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(int(row.type));
        Game::QRT::Platform& platform = AddPlatform(row.type);
        Ref<OrvexEngine::BoxCollider2D> box = platform.GetComponent<OrvexEngine::BoxCollider2D>();
        ASSERT_TRUE(box);
        EXPECT_EQ(row.colliderOn, box->get_enabled());
        EXPECT_EQ(row.layer, platform.get_gameObject()->get_layer());
        EXPECT_NEAR(2.0f + 0.83f, box->get_size().x, 1e-4f);
        EXPECT_NEAR(-0.11f, box->get_offset().y, 1e-4f);
        EXPECT_EQ(4, platform.myRenderer.Length()) << "both ends, the middle and its copy";
        OrvexEngine::Object::DestroyImmediate(platform.get_gameObject());
    }
}

TEST_F(StaticPlatformTest, ItFadesToHalfWhileThePlayerAimsUnlessItIsTheOpponents)
{
    StartLevel();
    HoldAiming();
    Game::QRT::Platform& forPlayers = AddPlatform(Game::PlatformType::PLAYER);
    Game::QRT::Platform& forOpponents = AddPlatform(Game::PlatformType::ENEMY);
    Frame(1.0 / 60.0);
    MouseButton(0, true);
    RunFor(0.05);
    EXPECT_GT(Alpha(forPlayers), 0.5f) << "a fade of 0.125 s";
    EXPECT_LT(Alpha(forPlayers), 1.0f);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(0.5f, Alpha(forPlayers));
    EXPECT_FLOAT_EQ(1.0f, Alpha(forOpponents));
    EXPECT_TRUE(forPlayers.fadeEnabled);

    MouseButton(0, false);
    Frame(1.0 / 60.0);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(1.0f, Alpha(forPlayers));
    EXPECT_FALSE(forPlayers.fadeEnabled) << "idle again once opaque";
}

TEST_F(StaticPlatformTest, FollowersKeepToTheBallAndToTheOpponentsFacing)
{
    Ref<GameObject> follower = New("BallFollower");
    follower->AddComponent<Game::MoveWithBall>();
    Ref<GameObject> enemy = New("Enemy");
    enemy->get_transform()->set_position(Vector3(2.0f, 1.0f, 0.0f));
    Ref<GameObject> attached = New("Attached");
    Ref<Game::MoveWithEnemy> withEnemy = attached->AddComponent<Game::MoveWithEnemy>();
    withEnemy->attachedEnemy = enemy;
    withEnemy->xOffset = 0.5f;
    withEnemy->yOffset = 0.25f;
    ballObject->get_transform()->set_position(Vector3(-3.0f, 4.0f, 0.0f));
    Frame(1.0 / 60.0);
    Frame(1.0 / 60.0);
    EXPECT_EQ(ballObject->get_transform()->get_position(), follower->get_transform()->get_position());
    EXPECT_EQ(Vector3(2.5f, 0.75f, 0.0f), attached->get_transform()->get_position());
    enemy->get_transform()->set_localScale(Vector3(-1.0f, 1.0f, 1.0f));
    Frame(1.0 / 60.0);
    EXPECT_EQ(Vector3(1.5f, 0.75f, 0.0f), attached->get_transform()->get_position());
}
} // namespace
