// A stone's braking by speed and its flight restored after it broke something.
#include <gtest/gtest.h>
#include "Game/Gameplay/Stone.h"
#include "LevelTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace
{
using OrvexEngine::Vector2;

class StoneTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        Ref<OrvexEngine::GameObject> object = New("Stone");
        object->set_tag("Stone");
        body = object->AddComponent<OrvexEngine::Rigidbody2D>();
        body->set_isKinematic(true);
        body->set_angularDrag(2.0f);
        object->AddComponent<OrvexEngine::CircleCollider2D>()->set_radius(0.3f);
        stone = object->AddComponent<Game::Stone>();
        Frame(1.0 / 60.0);
    }

    Ref<OrvexEngine::Rigidbody2D> body;
    Ref<Game::Stone> stone;
};

TEST_F(StoneTest, TheSlowerItRollsTheHarderItIsBrakedUpToFiveHundred)
{
    ASSERT_FLOAT_EQ(2.0f, stone->defaultAngularDrag);
    const struct
    {
        float speed;
        float drag;
    } cases[] = {
        {0.0f, 2.0f},           // at rest: its own drag
        {3.0f, 2.0f},           // fast
        {1.5f, 2.0f},           // at the threshold itself
        {1.0f, 2.0f * 1.5f * 2.3f},
        {0.01f, 500.0f},        // the cap
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.speed);
        body->set_velocity(Vector2(0.0f, -row.speed));
        stone->Update();
        EXPECT_NEAR(row.drag, body->get_angularDrag(), 1e-3f);
    }
}

TEST_F(StoneTest, AfterBreakingSomethingItFliesOnAsBefore)
{
    body->set_velocity(Vector2(4.0f, 1.0f));
    body->set_rotation(30.0f);
    stone->Update();
    body->set_velocity(Vector2(0.0f, 0.0f));
    body->set_rotation(90.0f);
    stone->SetValuesForCol();
    EXPECT_EQ(Vector2(4.0f, 1.0f), body->get_velocity());
    EXPECT_FLOAT_EQ(30.0f, body->get_rotation());
}
} // namespace
