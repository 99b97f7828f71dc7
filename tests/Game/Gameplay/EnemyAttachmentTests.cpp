// Removable parts, heads and the off-screen arrow: a knocked-off part goes after real
// seconds, the helmet keeps the look it chose and flies with a matching collider, a helmet
// without looks shows none, a shown head bursts with its tree, and the arrow's place, scale
// and angle.
#include <gtest/gtest.h>
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/EnemyAttachment.h"
#include "Game/Gameplay/EnemyHead.h"
#include "Game/Gameplay/EnemyOutIndicator.h"
#include "Game/Input/ScreenInfo.h"
#include "OpponentTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"

namespace
{
using Game::Enemy;
using Game::HelmetAttachment;
using Game::LevelState;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class EnemyAttachmentTest : public leveltest::OpponentTest
{
protected:
    void TearDown() override
    {
        OrvexEngine::Time::set_timeScale(1.0f);
        OpponentTest::TearDown();
    }
    // A helmet on the opponent's bone "Head" (a shown sprite hidden under the helmet).
    Ref<HelmetAttachment> AddHelmet(Enemy& enemy, std::vector<Game::Helmet> looks)
    {
        Ref<OrvexEngine::GameObject> bone = New("Head");
        bone->get_transform()->set_parent(enemy.get_transform());
        bone->get_transform()->set_localPosition(Vector3(0.0f, 1.0f, 0.0f));
        bone->AddComponent<OrvexEngine::SpriteRenderer>()->set_enabled(false);
        Ref<OrvexEngine::GameObject> part = New("Helmet");
        part->get_transform()->set_parent(enemy.get_transform());
        part->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<HelmetAttachment> helmet = part->AddComponent<HelmetAttachment>();
        helmet->helmets = std::move(looks);
        helmet->target = bone->get_transform();
        made.push_back(part);
        return helmet;
    }
    static std::vector<Game::Helmet> ThreeLooks()
    {
        std::vector<Game::Helmet> looks(3);
        for (int i = 0; i < 3; ++i)
        {
            looks[size_t(i)].colliderRadius = 0.1f * float(i + 1);
            looks[size_t(i)].colliderCenter = Vector2(0.0f, 0.05f * float(i));
        }
        return looks;
    }
};

TEST_F(EnemyAttachmentTest, APartRidesItsBoneAndAKnockedOffOneGoesAfterFourRealSecondsInSlowMotion)
{
    Enemy& enemy = AddOpponent<Enemy>(4.0f, 3);
    Ref<HelmetAttachment> helmet = AddHelmet(enemy, ThreeLooks());
    StartLevel(LevelState::BALLMOVING);
    RunFor(0.1);
    EXPECT_NEAR(helmet->target->get_position().y, helmet->get_transform()->get_position().y, 1e-4f);
    const int32_t chosen = helmet->random;
    ASSERT_GE(chosen, 0);
    ASSERT_LT(chosen, 3);
    HitWithBall(enemy, 5.0f);
    ASSERT_TRUE(helmet->triggered);
    EXPECT_EQ(chosen, helmet->random) << "the look stays";
    EXPECT_FALSE(helmet->get_transform()->get_parent());
    Ref<OrvexEngine::CircleCollider2D> circle = helmet->GetComponent<OrvexEngine::CircleCollider2D>();
    ASSERT_TRUE(circle);
    EXPECT_FLOAT_EQ(0.1f * float(chosen + 1), circle->get_radius());
    EXPECT_FLOAT_EQ(0.05f * float(chosen), circle->get_offset().y);
    Ref<OrvexEngine::Rigidbody2D> body = helmet->GetComponent<OrvexEngine::Rigidbody2D>();
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(1.5f, body->get_mass());
    EXPECT_TRUE(helmet->target->GetComponent<OrvexEngine::SpriteRenderer>()->get_enabled()) << "the bare head shows";

    OrvexEngine::Time::set_timeScale(0.25f);
    RunFor(3.85);
    EXPECT_FALSE(helmet->particlesCreated);
    EXPECT_TRUE(OrvexEngine::Object::op_Implicit(helmet));
    RunFor(0.3);
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(helmet)) << "gone after four real seconds";
}

TEST_F(EnemyAttachmentTest, AHelmetWithoutLooksChoosesAndShowsNone)
{
    Enemy& enemy = AddOpponent<Enemy>(4.0f, 3);
    Ref<HelmetAttachment> helmet = AddHelmet(enemy, {});
    StartLevel(LevelState::BALLMOVING);
    EXPECT_EQ(-1, helmet->random);
    EXPECT_EQ(nullptr, helmet->Chosen());
    HitWithBall(enemy, 5.0f);
    EXPECT_TRUE(helmet->triggered) << "it still flies off";
}

TEST_F(EnemyAttachmentTest, AShownHeadBurstsAfterItsTimeAndTakesItsTreeWithIt)
{
    Ref<OrvexEngine::GameObject> root = New("Remains");
    Ref<OrvexEngine::GameObject> burst = New("Burst");
    Ref<OrvexEngine::GameObject> headObject = New("Head");
    headObject->get_transform()->set_parent(root->get_transform());
    headObject->AddComponent<OrvexEngine::Rigidbody2D>()->set_isKinematic(true);
    // Its Awake comes with its first activation, after the level data is in.
    headObject->SetActive(false);
    Ref<Game::EnemyHead> head = headObject->AddComponent<Game::EnemyHead>();
    head->destroyedParticleSystem = burst;
    headObject->SetActive(true);
    EXPECT_FALSE(headObject->get_activeSelf()) << "prepared hidden";
    ASSERT_TRUE(head->createdPartSystem);
    EXPECT_FALSE(head->createdPartSystem->get_activeSelf());
    made.push_back(head->createdPartSystem);
    // The knock-out shows it.
    headObject->SetActive(true);
    StartLevel(LevelState::BALLMOVING);
    RunFor(3.8);
    EXPECT_TRUE(OrvexEngine::Object::op_Implicit(root));
    EXPECT_FALSE(head->createdPartSystem->get_activeSelf());
    RunFor(0.15);
    EXPECT_TRUE(head->createdPartSystem->get_activeSelf()) << "the burst just before the end";
    RunFor(0.15);
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(root)) << "the whole tree goes";
}

class EnemyOutIndicatorTest : public leveltest::OpponentTest
{
protected:
    void SetUp() override
    {
        OpponentTest::SetUp();
        opponent = &AddOpponent<Enemy>(4.0f, 1);
        Ref<OrvexEngine::GameObject> object = New("Indicator");
        object->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<OrvexEngine::GameObject> arrow = New("Arrow");
        arrow->get_transform()->set_parent(object->get_transform());
        arrow->AddComponent<OrvexEngine::SpriteRenderer>();
        indicator = object->AddComponent<Game::EnemyOutIndicator>();
        indicator->arrowTransform = arrow->get_transform();
        StartLevel(LevelState::BALLMOVING);
    }
    Vector3 Camera() const { return mainCamera->get_transform()->get_position(); }
    Enemy* opponent = nullptr;
    Ref<Game::EnemyOutIndicator> indicator;
};

TEST_F(EnemyOutIndicatorTest, TheArrowSitsAtTheEdgeFacingTheOpponent)
{
    EXPECT_FALSE(indicator->isEnabled);
    EXPECT_FALSE(indicator->myRenderer->get_enabled());
    const float left = Game::ScreenInfo::get_cameraLeft();
    const float bottom = Game::ScreenInfo::get_cameraBottom();
    const float width = Game::ScreenInfo::GetScreenWidth();
    const float height = Game::ScreenInfo::GetScreenHeight();
    struct Row
    {
        Vector2 offset;
        Vector2 expected;  // as fractions of the view
    };
    const Row rows[] = {{Vector2(0.0f, 20.0f), Vector2(0.5f, 0.9f)},
                        {Vector2(0.0f, -20.0f), Vector2(0.5f, 0.1f)},
                        {Vector2(10.0f, -4.0f), Vector2(0.9f, 0.5f)},
                        {Vector2(-10.0f, 9.0f), Vector2(0.1f, 0.5f)}};
    for (const Row& row : rows)
    {
        const Vector3 c = Camera();
        indicator->Enable(Vector3(c.x + row.offset.x, c.y + row.offset.y, 0.0f));
        const Vector3 at = indicator->get_transform()->get_position();
        EXPECT_NEAR(left + width * row.expected.x, at.x, 1e-3f) << row.offset.x << "," << row.offset.y;
        EXPECT_NEAR(bottom + height * row.expected.y, at.y, 1e-3f) << row.offset.x << "," << row.offset.y;
    }
    EXPECT_TRUE(indicator->isEnabled);
    EXPECT_TRUE(indicator->myRenderer->get_enabled());
    EXPECT_TRUE(indicator->arrowSprite->get_enabled());
}

TEST_F(EnemyOutIndicatorTest, TheArrowScalesWithTheFieldOfViewAndGoesWithTheLastOpponent)
{
    struct Row
    {
        float fieldOfView;
        float scale;
    };
    for (const Row& row : {Row{65.0f, 1.0f}, Row{32.5f, 0.5f}})
    {
        mainCamera->set_fieldOfView(row.fieldOfView);
        indicator->Enable(Camera() + Vector3(12.0f, 0.0f, 0.0f));
        Frame(1.0 / 60.0);
        EXPECT_FLOAT_EQ(row.scale, indicator->arrowTransform->get_localScale().x) << row.fieldOfView;
        EXPECT_TRUE(indicator->isEnabled);
    }
    EXPECT_NEAR(0.0f, indicator->arrowTransform->get_localEulerAngles().z, 1e-3f) << "pointing right";
    EXPECT_FLOAT_EQ(45.0f, Game::EnemyOutIndicator::GetAngleOfLineBetweenTwoVectors(Vector3(1.0f, 1.0f, 0.0f),
                                                                                      Vector3(3.0f, 3.0f, 0.0f)));
    HitWithBall(*opponent, 5.0f);
    Frame(1.0 / 60.0);
    EXPECT_FALSE(indicator->isEnabled) << "no opponent left";
}
} // namespace
