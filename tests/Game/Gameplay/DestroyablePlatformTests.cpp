// The sand slab: laid out from its size, crumbled by a fast ball that strikes it from where a
// hit counts, removed at once by a fast stone, shaking, shrinking and gone after its crumble.
#include <gtest/gtest.h>
#include <cmath>
#include "Game/Gameplay/DestroyablePlatform.h"
#include "PlatformTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class DestroyableTest : public leveltest::PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        BuildLevel();
        StartLevel();
        crumbled = ScriptArray<Ref<OrvexEngine::Sprite>>::New(3);
        for (int32_t i = 0; i < 3; ++i)
            crumbled.Set(i, SpriteOf(i == 1 ? 1.0f : 0.5f, 0.5f));
    }

    // The slab under its holder at (0, 3); Start runs with the next frame.
    Game::DestroyablePlatform& AddSlab(int32_t size)
    {
        holder = New("DestroyablePlatformHolder");
        holder->set_tag("DestroyablePlatform");
        holder->get_transform()->set_position(Vector3(0.0f, 3.0f, 0.0f));
        Ref<GameObject> slab = New("Slab");
        leveltest::Parent(slab, holder);
        Piece("Left", slab, 0.5f);
        Piece("Middle", slab, 1.0f);
        Piece("Right", slab, 0.5f);
        Ref<Game::DestroyablePlatform> platform = slab->AddComponent<Game::DestroyablePlatform>();
        platform->size = size;
        platform->burstThreshold = 4.0f;
        platform->replacementSprites = crumbled;
        return *platform;
    }

    Ref<OrvexEngine::Collision2D> Contact(const Ref<GameObject>& other)
    {
        Ref<OrvexEngine::Collision2D> col = NewScriptObject<OrvexEngine::Collision2D>();
        col->m_Collider = other->GetComponent<OrvexEngine::Collider2D>();
        col->m_Rigidbody = other->GetComponent<OrvexEngine::Rigidbody2D>();
        return col;
    }

    void BallAt(float x, float y, int32_t direction, float speed)
    {
        ballObject->get_transform()->set_position(Vector3(x, y, 0.0f));
        BallBody()->set_velocity(Vector2(speed, 0.0f));
        ball->yDirectionBall = direction;
    }

    static Ref<OrvexEngine::Sprite> Shown(const Ref<GameObject>& piece)
    {
        return piece->GetComponent<OrvexEngine::SpriteRenderer>()->get_sprite();
    }

    ScriptArray<Ref<OrvexEngine::Sprite>> crumbled;
    Ref<GameObject> holder;
};

TEST_F(DestroyableTest, TheSizeDecidesTheCopiesUpToEleven)
{
    const struct
    {
        int32_t size;
        int32_t built;
        bool warned;
    } rows[] = {{2, 2, false}, {3, 3, false}, {11, 11, false}, {12, 11, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.size);
        LogCapture log;
        Game::DestroyablePlatform& slab = AddSlab(row.size);
        Frame(1.0 / 60.0);
        EXPECT_EQ(row.built, slab.size);
        EXPECT_EQ(row.size != 2, slab.middlePart->get_activeSelf());
        EXPECT_FALSE(slab.otherMiddleParts.Get(0)) << "index 0 stays empty";
        for (int32_t k = 1; k < slab.otherMiddleParts.Length(); ++k)
            EXPECT_EQ(k <= row.built - 3, bool(slab.otherMiddleParts.Get(k))) << k;
        // A script's warning carries its call stack on the lines after it.
        bool warned = false;
        for (const std::string& message : log.messages)
            warned |= message.rfind("Destroyable platform Slab: size 12 is more than 11; it is built as 11\n", 0) == 0;
        EXPECT_EQ(row.warned, warned);
        // The collider is the holder's: the middle span plus 0.83 of the ends.
        Ref<OrvexEngine::BoxCollider2D> box = holder->GetComponent<OrvexEngine::BoxCollider2D>();
        ASSERT_TRUE(box);
        EXPECT_NEAR(float(row.built - 2) + 0.83f, box->get_size().x, 1e-4f);
        EXPECT_NEAR(0.67f * 0.5f, box->get_size().y, 1e-4f);
        OrvexEngine::Object::DestroyImmediate(holder);
    }
}

TEST_F(DestroyableTest, AFastBallCrumblesItOnlyFromWhereAHitCounts)
{
    // Size 4: the ends' outer edges at ±1.5, the middle at y 3 with half height 0.25.
    const struct
    {
        const char* name;
        float x, y;
        int32_t direction;
        float speed;
        bool crumbles;
    } rows[] = {
        {"falling onto it", 0.0f, 3.6f, -1, 6.0f, true},
        {"rising into it", 0.0f, 2.4f, 1, 6.0f, true},
        {"never moved vertically, from above", 0.0f, 3.6f, 0, 6.0f, false},
        {"never moved vertically, from the left", -1.6f, 3.1f, 0, 6.0f, true},
        {"never moved vertically, from the right", 1.6f, 2.9f, 0, 6.0f, true},
        {"beside it, above its height", -1.6f, 3.4f, 0, 6.0f, false},
        {"too slow", 0.0f, 3.6f, -1, 3.0f, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Game::DestroyablePlatform& slab = AddSlab(4);
        Frame(1.0 / 60.0);
        const Ref<GameObject> copy = slab.otherMiddleParts.Get(1);
        BallAt(row.x, row.y, row.direction, row.speed);
        Ref<GameObject> relay = New("Collider");
        relay->AddComponent<Game::DestroyablePlatformColliderHolder>()->myPlatform = &slab;
        relay->GetComponent<Game::DestroyablePlatformColliderHolder>()->OnCollisionExit2D(Contact(ballObject));
        EXPECT_EQ(row.crumbles, slab.isDestroyed);
        EXPECT_EQ(row.crumbles, Shown(slab.leftEnd) == crumbled.Get(0));
        EXPECT_EQ(row.crumbles, Shown(copy) == crumbled.Get(1));
        EXPECT_EQ(row.crumbles, Shown(slab.rightEnd) == crumbled.Get(2));
        OrvexEngine::Object::DestroyImmediate(relay);
        OrvexEngine::Object::DestroyImmediate(holder);
    }
}

TEST_F(DestroyableTest, ACrumbledSlabShakesShrinksAndGoes)
{
    Game::DestroyablePlatform& slab = AddSlab(3);
    Frame(1.0 / 60.0);
    BallAt(0.0f, 3.6f, -1, 6.0f);
    slab.HandleCollision(Contact(ballObject));
    Ref<OrvexEngine::BoxCollider2D> box = holder->GetComponent<OrvexEngine::BoxCollider2D>();
    RunFor(0.7);
    EXPECT_TRUE(holder);
    EXPECT_TRUE(box->get_enabled());
    const Vector3 p = slab.get_transform()->get_position();
    EXPECT_LT(std::fabs(p.x), 0.051f);
    EXPECT_NEAR(3.0f, p.y, 0.034f);
    RunFor(0.2);
    EXPECT_FALSE(box->get_enabled()) << "past 0.8 s";
    EXPECT_LT(slab.get_transform()->get_localScale().x, 1.0f);
    RunFor(0.3);
    EXPECT_FALSE(holder) << "gone once shrunk to a fifth";
}

TEST_F(DestroyableTest, AFastStoneRemovesItAtOnceAndASlowOneDoesNothing)
{
    Ref<GameObject> stone = New("Stone");
    stone->set_tag("Stone");
    stone->AddComponent<OrvexEngine::CircleCollider2D>()->set_radius(0.3f);
    Ref<OrvexEngine::Rigidbody2D> body = stone->AddComponent<OrvexEngine::Rigidbody2D>();
    body->set_isKinematic(true);
    for (float speed : {3.0f, 6.0f})
    {
        SCOPED_TRACE(speed);
        Game::DestroyablePlatform& slab = AddSlab(3);
        Frame(1.0 / 60.0);
        body->set_velocity(Vector2(0.0f, -speed));
        slab.HandleCollision(Contact(stone));
        EXPECT_FALSE(slab.isDestroyed) << "no crumble";
        Frame(1.0 / 60.0);
        EXPECT_EQ(speed < 4.0f, bool(holder));
        if (holder)
            OrvexEngine::Object::DestroyImmediate(holder);
    }
}
} // namespace
