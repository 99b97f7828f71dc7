// The see-saw: weights decide which side goes down, stones count only from above and until
// wholly beside, and obstacles stop a platform early and hold its move until they leave.
#include <gtest/gtest.h>
#include "Game/Gameplay/BalancePlatforms.h"
#include "Game/Gameplay/BalancingCollider.h"
#include "Game/Gameplay/BalancingScript.h"
#include "Game/Gameplay/EnemyHeavy.h"
#include "Game/Gameplay/EnemyFollowPosition.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/ScenePlatforms.h"
#include "OpponentTestSupport.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class BalancingTest : public leveltest::OpponentTest
{
protected:
    void SetUp() override
    {
        OpponentTest::SetUp();
        GetTagManager().RegisterTag(TagManager::kFirstUserTag + 21, "Tile");
        GetTagManager().RegisterTag(TagManager::kFirstUserTag + 22, "Spike");
        Game::OpponentPlatformsLink::current = &Game::ScenePlatforms::Shared();
        // The footballers' touch areas are not level geometry.
        OrvexEngine::Physics2D::IgnoreLayerCollision(kSensorLayer, kTouchLayer, true);
        BuildPair();
    }

    void TearDown() override
    {
        OrvexEngine::Physics2D::IgnoreLayerCollision(kSensorLayer, kTouchLayer, false);
        OpponentTest::TearDown();
    }

    static constexpr int32_t kSensorLayer = 13;
    static constexpr int32_t kTouchLayer = 14;

    void BuildPair()
    {
        Ref<GameObject> pairObject = New("BalancePlatforms");
        pairObject->get_transform()->set_position(Vector3(0.0f, 4.0f, 0.0f));
        made.push_back(pairObject);
        pair = pairObject->AddComponent<Game::BalancePlatforms>();
        pair->moveSpeed = 5.0f;
        pair->tileLayer = 1 << kWallLayer;
        left = AddPlatform(pairObject, "LeftBalancePlatform", -4.0f, Game::PlatformPosition::Left);
        right = AddPlatform(pairObject, "RightBalancePlatform", 4.0f, Game::PlatformPosition::Right);
        Frame(1.0 / 60.0);
    }

    Ref<Game::BalancingScript> AddPlatform(const Ref<GameObject>& pairObject, const char* name, float x,
                                           Game::PlatformPosition side)
    {
        Ref<GameObject> platform = New(name);
        platform->set_tag("BalancePlatform");
        platform->get_transform()->set_parent(pairObject->get_transform());
        platform->get_transform()->set_position(Vector3(x, 4.0f, 0.0f));
        platform->AddComponent<OrvexEngine::Rigidbody2D>()->set_isKinematic(true);
        platform->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(2.0f, 0.5f));
        leveltest::Parent(New("PoleMiddle"), platform);
        leveltest::Parent(New("PoleBottom"), platform);
        Ref<GameObject> trigger = New("Trigger");
        trigger->set_layer(kSensorLayer);
        leveltest::Parent(trigger, platform);
        Ref<OrvexEngine::BoxCollider2D> sensor = trigger->AddComponent<OrvexEngine::BoxCollider2D>();
        sensor->set_isTrigger(true);
        sensor->set_size(Vector2(2.0f, 0.6f));
        trigger->AddComponent<Game::BalancingCollider>();
        Ref<Game::BalancingScript> script = platform->AddComponent<Game::BalancingScript>();
        script->myPosition = side;
        return script;
    }

    Ref<GameObject> AddStone(float x, float y)
    {
        Ref<GameObject> stone = New("Stone");
        made.push_back(stone);
        stone->set_tag("Stone");
        stone->get_transform()->set_position(Vector3(x, y, 0.0f));
        stone->AddComponent<OrvexEngine::CircleCollider2D>()->set_radius(0.3f);
        return stone;
    }

    // What the physics reports of a contact with the object.
    static Ref<OrvexEngine::Collision2D> ContactWith(const Ref<GameObject>& other)
    {
        Ref<OrvexEngine::Collision2D> col = NewScriptObject<OrvexEngine::Collision2D>();
        col->m_Collider = other->GetComponent<OrvexEngine::Collider2D>();
        return col;
    }

    // A footballer of the level's players standing on the platform at x, clear of its sensor.
    Ref<GameObject> Footballer(float x)
    {
        if (!players)
        {
            players = New("Players");
            made.push_back(players);
        }
        Game::PlayerController& footballer = AddFootballer(x, 4.86f);
        Ref<GameObject> holder = footballer.get_transform()->get_parent()->get_gameObject();
        holder->get_transform()->set_parent(players->get_transform());
        holder->get_transform()->Find("Player/TouchArea")->get_gameObject()->set_layer(kTouchLayer);
        return holder;
    }

    float Height(const Ref<Game::BalancingScript>& platform) const
    {
        return platform->get_transform()->get_position().y - 4.0f;
    }

    Ref<Game::BalancePlatforms> pair;
    Ref<Game::BalancingScript> left;
    Ref<Game::BalancingScript> right;
    Ref<GameObject> players;
};

TEST_F(BalancingTest, TheHeavierSideGoesDownAndTheLighterUp)
{
    ASSERT_EQ(left, right->siblingPlatform);
    ASSERT_EQ(right, left->siblingPlatform);
    Ref<GameObject> holder = Footballer(-4.0f);
    left->RegisterGameObjectOnBalancePlatform(holder);
    left->RegisterGameObjectOnBalancePlatform(holder);
    EXPECT_EQ(2, left->GetWeight()) << "counted once";
    RunFor(1.0);
    EXPECT_NEAR(-3.0f, Height(left), 1e-4f);
    EXPECT_NEAR(3.0f, Height(right), 1e-4f);
    EXPECT_EQ(1, pair->checkWeightBalance);

    // A stone (8) on the other side outweighs the footballer (2).
    Ref<GameObject> stone = AddStone(4.0f, 7.5f);
    right->OnCollisionEnter2D(ContactWith(stone));
    EXPECT_EQ(8, right->GetWeight());
    RunFor(2.0);
    EXPECT_NEAR(3.0f, Height(left), 1e-4f);
    EXPECT_NEAR(-3.0f, Height(right), 1e-4f);
    EXPECT_EQ(-1, pair->checkWeightBalance);
    EXPECT_FLOAT_EQ(Game::BalancingScript::MOVE_TIMER_RESET_VALUE, left->moveTimer);
    EXPECT_FALSE(left->isMoving || right->isMoving);
    EXPECT_FALSE(stone->get_transform()->get_parent()) << "a stone without a parent keeps having none";
    EXPECT_EQ(left->get_transform(), holder->get_transform()->get_parent()) << "the footballer rides along";
}

// A footballer who dies on the see-saw takes his weight with him: the platform comes back up.
TEST_F(BalancingTest, AFootballerWhoDiesOnItLeavesIt)
{
    Ref<GameObject> holder = Footballer(-4.0f);
    left->RegisterGameObjectOnBalancePlatform(holder);
    RunFor(1.0);
    ASSERT_NEAR(-3.0f, Height(left), 1e-4f);
    ASSERT_EQ(left->get_transform(), holder->get_transform()->get_parent());
    Ref<Game::PlayerController> footballer = holder->GetComponentInChildren<Game::PlayerController>();
    footballer->Die(Vector3(0.0f, 0.0f, 0.0f), Vector2(-4.0f, 5.0f));
    EXPECT_EQ(0, left->GetWeight());
    EXPECT_TRUE(left->loadList.empty());
    RunFor(2.0);
    EXPECT_NEAR(0.0f, Height(left), 1e-4f);
    EXPECT_NEAR(0.0f, Height(right), 1e-4f);
}

TEST_F(BalancingTest, AHeavyAgainstTwoFootballersBringsBothToTheMiddle)
{
    Game::EnemyHeavy& heavy = AddOpponent<Game::EnemyHeavy>(-4.0f);
    Frame(1.0 / 60.0);
    Ref<GameObject> body = BodyOf(heavy).get_gameObject();
    body->set_tag("Enemy");
    for (float x : {3.6f, 4.4f})
    {
        right->RegisterGameObjectOnBalancePlatform(Footballer(x));
    }
    RunFor(2.0);
    ASSERT_NEAR(3.0f, Height(left), 1e-4f);
    ASSERT_NEAR(-3.0f, Height(right), 1e-4f);

    // The opponent lands through its contact handler, which goes through the level's platforms.
    Game::ScenePlatforms::Shared().RegisterOnBalancePlatform(left->get_gameObject(), body);
    EXPECT_EQ(4, left->GetWeight());
    RunFor(2.0);
    EXPECT_NEAR(0.0f, Height(left), 1e-4f);
    EXPECT_NEAR(0.0f, Height(right), 1e-4f);
    EXPECT_EQ(0, pair->checkWeightBalance);

    // Its death takes its weight off again.
    heavy.OnDeath(heavy.get_gameObject());
    EXPECT_EQ(0, left->GetWeight());
    RunFor(2.0);
    EXPECT_NEAR(3.0f, Height(left), 1e-4f);
}

TEST_F(BalancingTest, StonesCountOnlyFromAboveAndUntilWhollyBeside)
{
    const struct
    {
        float stoneX;
        float stoneY;
        bool counted;
    } landings[] = {
        {-4.0f, 4.6f, true},  // above the centre line
        {-4.0f, 3.9f, false}, // from below
    };
    for (const auto& row : landings)
    {
        SCOPED_TRACE(row.stoneY);
        Ref<GameObject> stone = AddStone(row.stoneX, row.stoneY);
        left->OnCollisionEnter2D(ContactWith(stone));
        EXPECT_EQ(row.counted ? 8 : 0, left->GetWeight());
        left->UnregisterGameObjectOnBalancePlatform(stone);
        EXPECT_EQ(0, left->GetWeight());
    }

    // Left contact, yet within 1.725 plus its half width (0.3): still counted.
    Ref<GameObject> stone = AddStone(-4.0f, 4.6f);
    left->OnCollisionEnter2D(ContactWith(stone));
    left->OnCollisionExit2D(ContactWith(stone));
    const struct
    {
        float x;
        int32_t weight;
    } rolls[] = {
        {-4.0f + 1.725f + 0.29f, 8}, // its left edge still within the limit
        {-4.0f - 1.725f - 0.29f, 8},
        {-4.0f + 1.725f + 0.31f, 0}, // wholly beside
    };
    for (const auto& row : rolls)
    {
        SCOPED_TRACE(row.x);
        stone->get_transform()->set_position(Vector3(row.x, 4.6f, 0.0f));
        Frame(1.0 / 60.0);
        EXPECT_EQ(row.weight, left->GetWeight());
    }
    EXPECT_TRUE(left->shouldBeUnregisteredList.empty());
}

TEST_F(BalancingTest, ATileAboveARisingPlatformStopsItUntilItIsGone)
{
    // The tile's lower edge at 5.75: the left platform's sensor (0.3 above its centre) meets it
    // on the way up.
    Ref<GameObject> tile = New("Tile");
    made.push_back(tile);
    tile->set_tag("Tile");
    tile->set_layer(kWallLayer);
    tile->get_transform()->set_position(Vector3(-4.0f, 6.0f, 0.0f));
    tile->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(2.0f, 0.5f));
    Ref<GameObject> stone = AddStone(4.0f, 4.6f);
    right->RegisterGameObjectOnBalancePlatform(stone);
    RunFor(2.0);

    // Stopped at the tile's height less 0.2 of its height and 0.3 of the platform's; the
    // sibling shifted as far the other way; both at rest.
    EXPECT_TRUE(left->upIsBlocked);
    EXPECT_TRUE(right->downIsBlocked);
    EXPECT_EQ(1, pair->GetCountOfBlockingObjects());
    EXPECT_NEAR(2.0f - 0.1f - 0.15f, Height(left), 1e-3f);
    EXPECT_NEAR(-(2.0f - 0.1f - 0.15f), Height(right), 1e-3f);
    EXPECT_FLOAT_EQ(Game::BalancingScript::MOVE_TIMER_RESET_VALUE, left->moveTimer);
    EXPECT_FLOAT_EQ(Game::BalancingScript::MOVE_TIMER_RESET_VALUE, right->moveTimer);
    EXPECT_FALSE(left->isMoving || right->isMoving);
    EXPECT_NEAR(7.0f, left->destinatingPosition.y, 1e-4f) << "the held destination";

    tile->get_transform()->set_position(Vector3(-20.0f, 6.0f, 0.0f));
    RunFor(2.0);
    EXPECT_FALSE(left->upIsBlocked || right->downIsBlocked);
    EXPECT_EQ(0, pair->GetCountOfBlockingObjects());
    EXPECT_NEAR(3.0f, Height(left), 1e-4f);
    EXPECT_NEAR(-3.0f, Height(right), 1e-4f);
}

TEST_F(BalancingTest, WeightChangesWhileMovingWaitForBothToRest)
{
    Ref<GameObject> stone = AddStone(4.0f, 4.6f);
    right->RegisterGameObjectOnBalancePlatform(stone);
    RunFor(0.2);
    ASSERT_TRUE(right->isMoving);
    right->UnregisterGameObjectOnBalancePlatform(stone);
    RunFor(0.1);
    EXPECT_LT(Height(right), -0.5f) << "the move goes on";
    RunFor(2.0);
    // Once at rest, level again: both back to the middle.
    EXPECT_NEAR(0.0f, Height(left), 1e-4f);
    EXPECT_NEAR(0.0f, Height(right), 1e-4f);
}

TEST_F(BalancingTest, HeightsOutsideTheThreeAreAnError)
{
    EXPECT_THROW(left->SetPlatformPosition(3), IndexOutOfRangeException);
    EXPECT_THROW(left->SetPlatformPosition(-1), IndexOutOfRangeException);
    EXPECT_THROW(left->SetDestinatingPosition(3), IndexOutOfRangeException);
    EXPECT_FALSE(left->isMoving);
}
} // namespace
