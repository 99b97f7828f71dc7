// Platforms of a chosen length: their pieces laid out from the sprites, their swing between
// two points with a pause at each end, and the stones they carry until wholly beside.
#include <gtest/gtest.h>
#include <algorithm>
#include "Game/Gameplay/MovingPlatform.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/ScenePlatforms.h"
#include "PlatformTestSupport.h"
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

class MovingPlatformTest : public leveltest::PlatformTest
{
protected:
    Game::MovingPlatform& AddPlatform(int32_t size, Game::movePattern pattern = Game::movePattern::None)
    {
        Ref<GameObject> object = New("MovingPlatform");
        object->set_tag("MovingPlatform");
        object->get_transform()->set_position(Vector3(0.0f, 3.0f, 0.0f));
        object->AddComponent<OrvexEngine::Rigidbody2D>()->set_isKinematic(true);
        Ref<Game::MovingPlatform> platform = object->AddComponent<Game::MovingPlatform>();
        platform->size = size;
        platform->leftEnd = Piece("Left", object, 0.5f);
        platform->middlePart = Piece("Middle", object, 1.0f);
        platform->rightEnd = Piece("Right", object, 0.5f);
        platform->currentMovePattern = pattern;
        return *platform;
    }

    float X(const Ref<GameObject>& piece) const { return piece->get_transform()->get_position().x; }
};

TEST_F(MovingPlatformTest, PiecesAreLaidOutFromTheSize)
{
    const struct
    {
        int32_t size;
        bool middleShown;
        int32_t copies;
    } rows[] = {
        {2, false, 0},
        {3, true, 0},
        {5, true, 2},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.size);
        Game::MovingPlatform& platform = AddPlatform(row.size);
        Frame(1.0 / 60.0);
        Ref<OrvexEngine::Transform> transform = platform.get_transform();
        EXPECT_EQ(row.middleShown, platform.middlePart->get_activeSelf());
        EXPECT_EQ(3 + row.copies, transform->get_childCount());
        // Middle span (size − 2) wide, the ends beside it.
        const float c = float(row.size - 2) * 0.5f;
        EXPECT_NEAR(-c - 0.25f, X(platform.leftEnd), 1e-4f);
        EXPECT_NEAR(c + 0.25f, X(platform.rightEnd), 1e-4f);
        std::vector<float> middles;
        for (int32_t i = 0; i < transform->get_childCount(); ++i)
        {
            Ref<GameObject> child = transform->GetChild(i)->get_gameObject();
            if (child != platform.leftEnd && child != platform.rightEnd && child->get_activeSelf())
                middles.push_back(X(child));
        }
        std::sort(middles.begin(), middles.end());
        for (size_t i = 0; i < middles.size(); ++i)
            EXPECT_NEAR(-c + 0.5f + float(i), middles[i], 1e-4f);
        Ref<OrvexEngine::BoxCollider2D> box = platform.GetComponent<OrvexEngine::BoxCollider2D>();
        ASSERT_TRUE(box);
        EXPECT_NEAR(float(row.size - 2) + 1.0f * 0.8f, box->get_size().x, 1e-4f);
        EXPECT_NEAR(0.5f * 0.63f, box->get_size().y, 1e-4f);
        EXPECT_NEAR(-0.15f, box->get_offset().y, 1e-4f);
        OrvexEngine::Object::DestroyImmediate(platform.get_gameObject());
    }
}

TEST_F(MovingPlatformTest, TurnedUpsideDownItsEndsSwapSlots)
{
    Game::MovingPlatform& platform = AddPlatform(3);
    platform.get_transform()->set_localRotation(OrvexEngine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    // A wider left end: the slot on the left is sized by it, whichever end fills it.
    platform.leftEnd = Piece("WideLeft", platform.get_gameObject(), 1.5f);
    Frame(1.0 / 60.0);
    ASSERT_TRUE(platform.isUpsideDown);
    EXPECT_NEAR(-0.5f - 0.75f, X(platform.rightEnd), 1e-4f);
    EXPECT_NEAR(0.5f + 0.25f, X(platform.leftEnd), 1e-4f);
}

TEST_F(MovingPlatformTest, ItSwingsAFifthOfItsDistanceAndFromTheMiddleFirstHalfOfIt)
{
    const struct
    {
        bool fromMiddle;
        bool inverted;
        float firstStop;
    } rows[] = {
        {false, false, 5.0f},
        {true, false, 4.0f},
        {false, true, 1.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.firstStop);
        Game::MovingPlatform& platform = AddPlatform(3, Game::movePattern::UpDown);
        platform.moveDistance = 10.0f;
        platform.moveSpeed = 4.0f;
        platform.waitTimer = 0.25f;
        platform.startMoveFromMiddle = row.fromMiddle;
        platform.invertMovePattern = row.inverted;
        Frame(1.0 / 60.0);
        EXPECT_FLOAT_EQ(2.0f, platform.moveDistance);
        float firstStop = 0.0f;
        float lowest = 100.0f;
        float highest = -100.0f;
        for (int i = 0; i < 240; ++i)
        {
            Frame(1.0 / 60.0);
            const Vector3 p = platform.get_transform()->get_position();
            EXPECT_FLOAT_EQ(0.0f, p.x) << "the other axis stays";
            if (platform.moveState != 3)
                continue;
            // Where it pauses: a step may pass the end before it is put there.
            if (firstStop == 0.0f)
                firstStop = p.y;
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
        EXPECT_NEAR(row.firstStop, firstStop, 1e-4f);
        EXPECT_NEAR(2.0f, highest - lowest, 1e-4f);
        OrvexEngine::Object::DestroyImmediate(platform.get_gameObject());
    }
}

TEST_F(MovingPlatformTest, WithoutAWaitItTurnsTheFrameAfterArriving)
{
    Game::MovingPlatform& platform = AddPlatform(3, Game::movePattern::LeftRight);
    platform.moveDistance = 5.0f;
    platform.moveSpeed = 6.0f;
    Frame(1.0 / 60.0);
    int arrivals = 0;
    for (int i = 0; i < 60 && arrivals == 0; ++i)
    {
        Frame(1.0 / 60.0);
        arrivals += platform.moveState == 3;
    }
    ASSERT_EQ(1, arrivals);
    EXPECT_FLOAT_EQ(1.0f, platform.get_transform()->get_position().x);
    Frame(1.0 / 60.0);
    EXPECT_EQ(2, platform.moveState);
}

TEST_F(MovingPlatformTest, ARollingStoneStaysAChildUntilWhollyBesideTheCollider)
{
    Game::MovingPlatform& platform = AddPlatform(4);
    Frame(1.0 / 60.0);
    Ref<GameObject> players = New("Players");
    Ref<GameObject> stone = New("Stone");
    stone->set_tag("Stone");
    stone->get_transform()->set_parent(players->get_transform());
    stone->get_transform()->set_position(Vector3(0.0f, 3.5f, 0.0f));
    stone->AddComponent<OrvexEngine::CircleCollider2D>()->set_radius(0.3f);
    Ref<OrvexEngine::Collision2D> contact = NewScriptObject<OrvexEngine::Collision2D>();
    contact->m_Collider = stone->GetComponent<OrvexEngine::Collider2D>();
    platform.OnCollisionEnter2D(contact);
    ASSERT_EQ(platform.get_transform(), stone->get_transform()->get_parent());
    platform.OnCollisionExit2D(contact);

    // The collider is 2 + 0.8 wide: half of it 1.4 beside the centre.
    const struct
    {
        float x;
        bool child;
    } rolls[] = {{1.65f, true}, {-1.69f, true}, {1.71f, false}};
    for (const auto& row : rolls)
    {
        SCOPED_TRACE(row.x);
        stone->get_transform()->set_position(Vector3(row.x, 3.5f, 0.0f));
        Frame(1.0 / 60.0);
        EXPECT_EQ(row.child, stone->get_transform()->get_parent() == platform.get_transform());
    }

    // A stone landing from below is not carried.
    stone->get_transform()->set_position(Vector3(0.0f, 2.5f, 0.0f));
    platform.OnCollisionEnter2D(contact);
    EXPECT_FALSE(stone->get_transform()->get_parent());
}

TEST_F(MovingPlatformTest, AFootballerAndALandingOpponentRideAlong)
{
    Game::MovingPlatform& platform = AddPlatform(3);
    Frame(1.0 / 60.0);
    Game::PlayerController& footballer = AddFootballer(0.0f, 3.6f);
    Ref<GameObject> holder = footballer.get_transform()->get_parent()->get_gameObject();
    Ref<OrvexEngine::Collision2D> contact = NewScriptObject<OrvexEngine::Collision2D>();
    contact->m_Collider = holder->GetComponent<OrvexEngine::Collider2D>();
    platform.OnCollisionEnter2D(contact);
    EXPECT_EQ(platform.get_transform(), holder->get_transform()->get_parent());
    EXPECT_TRUE(footballer.get_isOnPlatform());
    platform.OnCollisionExit2D(contact);
    EXPECT_EQ(platform.get_transform(), holder->get_transform()->get_parent()) << "footballers stay children";

    Ref<GameObject> body = New("EnemyBody");
    Game::ScenePlatforms::Shared().RegisterOnMovingPlatform(platform.get_gameObject(), body);
    EXPECT_EQ(platform.get_transform(), body->get_transform()->get_parent());
    platform.UnregisterGameObjectOnPlatform(body);
    EXPECT_FALSE(body->get_transform()->get_parent());
}
} // namespace
