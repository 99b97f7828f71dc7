// The plank a fast ball turns by a quarter: the direction from where the ball struck, the
// blocks that forbid a way, and the angles at which it does not turn at all.
#include <gtest/gtest.h>
#include <cmath>
#include "Game/Gameplay/InfluenceablePlatform.h"
#include "LevelTestSupport.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class InfluenceableTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        GetTagManager().RegisterTag(TagManager::kFirstUserTag + 11, "BalancePlatform");
        BuildLevel();
        StartLevel();
    }

    Game::QRT::InfluenceablePlatform& AddPlank(float angle)
    {
        Ref<GameObject> object = New("InfluenceablePlatform");
        object->get_transform()->set_position(Vector3(0.0f, 3.0f, 0.0f));
        object->get_transform()->set_rotation(OrvexEngine::Quaternion::Euler(0.0f, 0.0f, angle));
        leveltest::Parent(New("Middle"), object);
        Ref<GameObject> relay = New("inflPlatformCollider");
        leveltest::Parent(relay, object);
        relay->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(3.0f, 0.4f));
        relay->AddComponent<Game::QRT::InflPlatform_Collider>();
        Ref<Game::QRT::InfluenceablePlatform> plank = object->AddComponent<Game::QRT::InfluenceablePlatform>();
        plank->burstThreshold = 3.0f;
        Frame(1.0 / 60.0);
        return *plank;
    }

    // The ball at that offset from the plank's centre, at that speed, meeting the relay collider.
    void Strike(Game::QRT::InfluenceablePlatform& plank, float dx, float dy, int32_t direction, float speed)
    {
        ballObject->get_transform()->set_position(Vector3(dx, 3.0f + dy, 0.0f));
        BallBody()->set_velocity(Vector2(0.0f, -speed));
        ball->yDirectionBall = direction;
        Ref<OrvexEngine::Collision2D> col = NewScriptObject<OrvexEngine::Collision2D>();
        col->m_Collider = ballObject->GetComponent<OrvexEngine::Collider2D>();
        col->m_Rigidbody = BallBody();
        plank.get_transform()->Find("inflPlatformCollider")->GetComponent<Game::QRT::InflPlatform_Collider>()->OnCollisionEnter2D(col);
        // Out of the way, so that only this strike counts.
        ballObject->get_transform()->set_position(Vector3(40.0f, 3.0f, 0.0f));
        BallBody()->set_velocity(Vector2(0.0f, 0.0f));
    }

    static int32_t Angle(const Game::QRT::InfluenceablePlatform& plank)
    {
        const float z = plank.get_transform()->get_rotation().get_eulerAngles().z;
        return (int32_t(std::lround(z)) % 360 + 360) % 360;
    }
};

TEST_F(InfluenceableTest, TheStrikeChoosesTheQuarterTurnUnlessBlocked)
{
    const struct
    {
        const char* name;
        float angle;
        float dx, dy;
        int32_t direction;
        float speed;
        bool topRightBlock;
        int32_t after;
        bool turns;
    } rows[] = {
        {"flat, falling from above-left", 180.0f, -1.0f, 1.0f, -1, 6.0f, false, 270, true},
        {"the same way blocked", 180.0f, -1.0f, 1.0f, -1, 6.0f, true, 180, true},
        {"flat, from above-right falling", 0.0f, 1.0f, 1.0f, -1, 6.0f, false, 270, true},
        {"flat, from above-left never falling", 0.0f, -1.0f, 1.0f, 0, 6.0f, false, 0, true},
        {"flat, from below-right", 0.0f, 1.0f, -1.0f, 1, 6.0f, false, 90, true},
        {"upright, from above-left", 90.0f, -1.0f, 1.0f, -1, 6.0f, false, 0, true},
        {"upright, from below-left", 270.0f, -1.0f, -1.0f, 1, 6.0f, false, 0, true},
        {"slanted", 45.0f, -1.0f, 1.0f, -1, 6.0f, false, 45, false},
        {"too slow", 180.0f, -1.0f, 1.0f, -1, 2.0f, false, 180, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Game::QRT::InfluenceablePlatform& plank = AddPlank(row.angle);
        RunFor(0.3);
        ASSERT_FALSE(plank.isRotating);
        plank.topRightBlock = row.topRightBlock;
        Strike(plank, row.dx, row.dy, row.direction, row.speed);
        EXPECT_EQ(row.turns, plank.isRotating);
        RunFor(0.3);
        EXPECT_FALSE(plank.isRotating);
        EXPECT_EQ(row.after, Angle(plank));
        OrvexEngine::Object::DestroyImmediate(plank.get_gameObject());
    }
}

TEST_F(InfluenceableTest, ATurnTakesTwoTenthsAndSwingsBackWhenSomethingIsInTheWay)
{
    Game::QRT::InfluenceablePlatform& plank = AddPlank(0.0f);
    RunFor(0.3);
    Strike(plank, 1.0f, -1.0f, 1, 6.0f);
    RunFor(0.1);
    EXPECT_TRUE(plank.isRotating);
    const int32_t halfway = Angle(plank);
    EXPECT_NEAR(45, halfway, 8);

    Ref<GameObject> wall = New("Wall");
    Ref<OrvexEngine::BoxCollider2D> wallCollider = wall->AddComponent<OrvexEngine::BoxCollider2D>();
    plank.TriggerEnter2D(wallCollider);
    RunFor(0.3);
    EXPECT_FALSE(plank.isRotating);
    EXPECT_EQ(0, Angle(plank)) << "back where it started";
}

TEST_F(InfluenceableTest, AStoneOnThePlankBlocksItsSideAgainOnlyWhenItMoves)
{
    Game::QRT::InfluenceablePlatform& plank = AddPlank(0.0f);
    RunFor(0.3);
    Ref<GameObject> stone = New("Stone");
    stone->set_tag("Stone");
    stone->get_transform()->set_position(Vector3(-1.0f, 3.4f, 0.0f));
    stone->AddComponent<OrvexEngine::CircleCollider2D>()->set_radius(0.2f);
    Ref<OrvexEngine::Collision2D> col = NewScriptObject<OrvexEngine::Collision2D>();
    col->m_Collider = stone->GetComponent<OrvexEngine::Collider2D>();
    plank.CollisionEnter2D(col);
    EXPECT_TRUE(plank.topLeftBlock);
    EXPECT_FALSE(plank.topRightBlock);

    // Cleared by hand, it stays clear while the stone lies still...
    plank.UnblockParts();
    RunFor(0.1);
    EXPECT_FALSE(plank.topLeftBlock);
    // ...and blocks again once it rolls over to the right.
    stone->get_transform()->set_position(Vector3(1.0f, 3.45f, 0.0f));
    Frame(1.0 / 60.0);
    EXPECT_TRUE(plank.topRightBlock);
    EXPECT_FALSE(plank.topLeftBlock);

    plank.CollisionExit2D(col);
    EXPECT_FALSE(plank.rockOnPlatform || plank.topRightBlock);
}
} // namespace
