// The small components level designers put on level objects: the tile detector's contact
// memory, the footballer trigger, the colour switches' flags, the random head and the sleeper.
#include <gtest/gtest.h>
#include <set>
#include "Game/Gameplay/CollisionDetectionWithPlayer.h"
#include "Game/Gameplay/CollisionDetectionWithTile.h"
#include "Game/Gameplay/RandomHeadAnimation.h"
#include "Game/Gameplay/Rigidbody2DSleeping.h"
#include "Game/Gameplay/TriggerAnimation.h"
#include "LevelTestSupport.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"

namespace SmallLevelComponentsTestsFile
{
namespace
{
using namespace controllertest;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

constexpr int32_t kTileLayer = 12;
constexpr int32_t kGroundLayer = 13;

class SmallComponentsTest : public leveltest::LevelTest
{
protected:
    void TearDown() override
    {
        Game::TriggerAnimation::yellowTriggered = false;
        Game::TriggerAnimation::redTriggered = false;
        Game::TriggerAnimation::blueTriggered = false;
        LevelTest::TearDown();
    }

    Ref<OrvexEngine::GameObject> Block(const char* name, Vector3 position, int32_t layer)
    {
        Ref<OrvexEngine::GameObject> block = New(name);
        block->set_layer(layer);
        block->get_transform()->set_position(position);
        block->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(1.0f, 1.0f));
        return block;
    }

    Ref<OrvexEngine::Animator> AnimatorWith(const Ref<OrvexEngine::GameObject>& object, const ParameterRow& parameter)
    {
        ControllerRows rows;
        rows.parameters = {parameter};
        StateMachineRow machine;
        StateRow only("Idle");
        only.loop = true;
        machine.states = {only};
        rows.machines = {machine};
        rows.layers = {LayerRow{}};
        return animators.Attach(object, rows);
    }
};

TEST_F(SmallComponentsTest, ATileContactHoldsWhileRefreshedAndDropsAfterATenthOfASecond)
{
    Block("Tile", Vector3(0.0f, 0.0f, 0.0f), kTileLayer);
    Block("Ground", Vector3(5.0f, 0.0f, 0.0f), kGroundLayer);
    Ref<OrvexEngine::GameObject> walker = New("Walker");
    Ref<Game::CollisionDetectionWithTile> detector = walker->AddComponent<Game::CollisionDetectionWithTile>();
    detector->tileLayers = OrvexEngine::LayerMask(1 << kTileLayer);
    detector->groundLayers = OrvexEngine::LayerMask(1 << kGroundLayer);
    Frame(1.0 / 60.0);

    for (int frame = 0; frame < 30; ++frame)
    {
        detector->CheckForTiles();
        Frame(1.0 / 60.0);
        ASSERT_TRUE(detector->onTile) << frame;
    }
    EXPECT_FALSE(detector->onBorder);
    // No refresh: still on it at 0.05 s, off once 0.1 s passed.
    RunFor(0.05, 1.0 / 60.0);
    EXPECT_TRUE(detector->onTile);
    RunFor(0.07, 1.0 / 60.0);
    EXPECT_FALSE(detector->onTile);

    walker->get_transform()->set_position(Vector3(5.0f, 0.0f, 0.0f));
    detector->CheckForTiles();
    EXPECT_TRUE(detector->onBorder);
    EXPECT_FALSE(detector->onTile) << "the ground is no tile";
}

TEST_F(SmallComponentsTest, TheFootballerTriggerKeepsTheLastFootballerAfterHeLeft)
{
    Ref<OrvexEngine::GameObject> area = New("Area");
    Ref<Game::CollisionDetectionWithPlayer> detector = area->AddComponent<Game::CollisionDetectionWithPlayer>();
    Ref<OrvexEngine::GameObject> player = New("Footballer");
    player->set_tag(ScriptString("Player"));
    Ref<OrvexEngine::BoxCollider2D> body = player->AddComponent<OrvexEngine::BoxCollider2D>();
    Ref<OrvexEngine::BoxCollider2D> stone = Block("Stone", Vector3(), 0)->GetComponent<OrvexEngine::BoxCollider2D>();

    detector->OnTriggerEnter2D(stone);
    EXPECT_FALSE(detector->isCollided);
    detector->OnTriggerEnter2D(body);
    EXPECT_TRUE(detector->isCollided);
    detector->OnTriggerExit2D(stone);
    EXPECT_TRUE(detector->isCollided) << "something else leaving changes nothing";
    detector->OnTriggerExit2D(body);
    EXPECT_FALSE(detector->isCollided);
    EXPECT_TRUE(detector->col == player);
}

TEST_F(SmallComponentsTest, EachLevelsSwitchesStartClearAndAHitRaisesOnlyItsColour)
{
    Game::TriggerAnimation::redTriggered = true;
    Game::TriggerAnimation::blueTriggered = true;
    Ref<OrvexEngine::GameObject> holder = New("RedSwitch");
    Ref<OrvexEngine::Animator> animator = AnimatorWith(holder, {"Triggered", kBoolType});
    Ref<Game::TriggerAnimation> red = holder->AddComponent<Game::TriggerAnimation>();
    red->myPlatformColor = Game::platformColor::RED;
    Frame(1.0 / 60.0);
    EXPECT_FALSE(Game::TriggerAnimation::redTriggered);
    EXPECT_FALSE(Game::TriggerAnimation::blueTriggered);

    red->OnCollisionEnter2D(nullptr);
    EXPECT_TRUE(Game::TriggerAnimation::redTriggered);
    EXPECT_FALSE(Game::TriggerAnimation::yellowTriggered);
    EXPECT_FALSE(Game::TriggerAnimation::blueTriggered);
    EXPECT_TRUE(animator->GetBool(ScriptString("Triggered")));
}

TEST_F(SmallComponentsTest, TheHeadAnimationTakesOneToSeven)
{
    Ref<OrvexEngine::GameObject> head = New("Head");
    Ref<OrvexEngine::Animator> animator = AnimatorWith(head, {"Random", kIntType});
    head->AddComponent<Game::RandomHeadAnimation>();
    std::set<int32_t> seen;
    for (int frame = 0; frame < 400; ++frame)
    {
        Frame(1.0 / 60.0);
        seen.insert(animator->GetInteger(ScriptString("Random")));
    }
    EXPECT_EQ((std::set<int32_t>{1, 2, 3, 4, 5, 6, 7}), seen);
}

TEST_F(SmallComponentsTest, AnUnseenBodyRestsAndFallsAgainOnceSeen)
{
    Ref<OrvexEngine::GameObject> crate = New("Crate");
    crate->get_transform()->set_position(Vector3(0.0f, 20.0f, 0.0f));
    crate->AddComponent<OrvexEngine::Rigidbody2D>();
    crate->AddComponent<OrvexEngine::BoxCollider2D>();
    Ref<Game::Rigidbody2DSleeping> sleeper = crate->AddComponent<Game::Rigidbody2DSleeping>();
    Frame(1.0 / 60.0);
    sleeper->OnBecameInvisible();
    const float before = crate->get_transform()->get_position().y;
    RunFor(0.5);
    EXPECT_FLOAT_EQ(before, crate->get_transform()->get_position().y) << "out of sight it rests";
    sleeper->OnBecameVisible();
    RunFor(0.5);
    EXPECT_LT(crate->get_transform()->get_position().y, before - 0.5f);
}

} // namespace
} // namespace SmallLevelComponentsTestsFile
